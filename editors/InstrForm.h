#pragma once
// What the windows of both networks do alike with their form: the value
// control of each parameter position, reading and writing its text, tracing
// an edit back to its position, opening the hosting frame, and replacing the
// window by a new one once the current command has finished.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include <boost/function.hpp>
#include <boost/signals2/connection.hpp>

#include "catalogue/ValueEntry.h"
#include "editors/FormGrid.h"
#include "editors/InstrWBase.h"
#include "editors/PrgHost.h"

namespace Dravenco {

class CEditOpt;
class DviDocIStd;

// What a form holds that the operator has not sent yet, and the place of its
// tab, so that the window rebuilt in another language shows it again.
struct KeptForm {
    struct Entry {
        std::wstring text;
        std::optional<std::wstring> programText;  // what the program put in last
        bool changed = false;                     // shown as the operator's change
        int check = 0;                            // a tick box's state
    };
    std::map<unsigned, Entry> entries;  // by parameter position
    bool validSettings = false;
    int tab = -1;
};

// A control whose text is not a value of its parameter: the message names the
// parameter and says why.
struct FormEntryRefused : std::runtime_error {
    FormEntryRefused(unsigned position, std::wstring message);
    unsigned position;
    std::wstring message;
};

// The parameter at `position` as the form names it: by its label, which the
// display options may have changed from the catalogue's dialog text.
template <class Par, class Frm>
EntryTarget FormEntryTarget(const Par& par, const std::vector<Frm>& frm, unsigned position) {
    EntryTarget target = EntryTargetOf(par);
    if (position < frm.size() && !frm[position].frmTextOpt_.empty()) target.name = frm[position].frmTextOpt_;
    return target;
}

class InstrForm : public InstrWBase {
public:
    bool PreTranslateMessage(wxEvent&) override { return false; }

    // Slots are read with a bounds check (std::out_of_range).
    bool HasControl(unsigned position) const;
    // Tick boxes: "***" indeterminate, "1" checked, any other text unchecked.
    void SetControlText(unsigned position, const std::wstring& text);
    // "" without a control; a tick box gives "1", "0", or for the
    // undetermined state what the window's kind of form reads there.
    std::wstring GetControlText(unsigned position) const;
    // Reads the control's text whole into `value` (ReadEntryOrRefuse); the
    // parameter's range bounds only a text the operator changed, so that a
    // value the program showed, whatever the instrument or a file held, is
    // never refused. Throws FormEntryRefused.
    void ReadControl(unsigned position, const EntryTarget& target, EntryForm form, boost::any& value) const;

protected:
    // What an undetermined tick box reads back as: an unknown value ("***")
    // or a set one ("1").
    enum class UnsureBox { unknown, set };
    InstrForm(DviDocIStd* doc, UnsureBox unsureBox) : doc_(doc), unsureBox_(unsureBox) {}

    // The fourteen button captions in id order; the seventh is the text of
    // `seventhToken`, the last says whether the form can be reduced or expanded.
    static std::vector<std::wstring> ButtonCaptions(const wchar_t* seventhToken, bool expanded);

    // Hands this window to a new program-view frame and keeps the view; the
    // view owns the window from then on. False when there is no view: the
    // window has been freed then, and no member may be touched.
    [[nodiscard]] bool OpenHost();
    // The position whose value control is `window`, or `none`.
    unsigned PositionOfWindow(const void* window, unsigned none);
    // Hands `open` to the window thread and closes this window's frame.
    void OpenLater(const boost::function<void()>& open);
    // What the form holds now; `validSettings` says whether it shows settings.
    KeptForm Keep(bool validSettings) const;
    // Runs `open` handing `kept` (when given) to the window it opens, which
    // takes it once (TakeKept) and shows it (ShowKept) over its own values.
    static void OpenKeeping(const std::optional<KeptForm>& kept, const boost::function<void()>& open);
    static std::optional<KeptForm> TakeKept();
    void ShowKept(const KeptForm& kept);
    // The edit of a position that marks the operator's changes, if it has one.
    virtual CEditOpt* MarkingEdit(unsigned /*position*/) const { return nullptr; }
    void CloseParentFrame();
    // Tells the operator why a control was refused and what was therefore
    // not done (the text of `outcomeToken`), and marks the control.
    void Refuse(const FormEntryRefused& refused, const wchar_t* outcomeToken);
    // The settings as the form holds them (every text read whole), or nothing
    // after the operator was told why not: nothing half read goes to an
    // instrument, a file or a workbook.
    virtual std::vector<boost::any> EditGetSettings() const = 0;
    std::optional<std::vector<boost::any>> SettingsOrRefuse(const wchar_t* outcomeToken);

    DviDocIStd* doc_;
    PrgHost* ppv_ = nullptr;
    std::vector<ControlSlot> controls_;
    boost::signals2::scoped_connection conn_;

private:
    UnsureBox unsureBox_;
    std::map<const void*, unsigned> editPos_;
    std::map<unsigned, std::wstring> programTexts_;  // what the program last put into each edit
};

}  // namespace Dravenco
