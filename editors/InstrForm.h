#pragma once
// What the windows of both networks do alike with their form: the value
// control of each parameter position, reading and writing its text, tracing
// an edit back to its position, opening the hosting frame, and replacing the
// window by a new one once the current command has finished.
#include <map>
#include <string>
#include <vector>

#include <boost/function.hpp>
#include <boost/signals2/connection.hpp>

#include "editors/InstrWBase.h"
#include "editors/PrgHost.h"

namespace Dravenco {

class DviDocIStd;

// The dialog id of a parameter's value control (0: none in this form) and
// whether it is a tick box.
struct ControlSlot {
    int id = 0;
    bool isCheck = false;
};

class InstrForm : public InstrWBase {
public:
    bool PreTranslateMessage(wxEvent&) override { return false; }

    // Slots are read with a bounds check (std::out_of_range).
    bool HasControl(unsigned position) const;
    // Tick boxes: "***" indeterminate, "1" checked, any other text unchecked.
    void SetControlText(unsigned position, const std::wstring& text);
    // "" without a control; a tick box gives "1", "0" or "***".
    std::wstring GetControlText(unsigned position) const;

protected:
    explicit InstrForm(DviDocIStd* doc) : doc_(doc) {}

    // Hands this window to a new program-view frame and keeps the view; the
    // view owns the window from then on. Without a view the window is freed
    // and `failure` is asserted.
    void OpenHost(const wchar_t* failure);
    // The position whose value control is `window`, or `none`.
    unsigned PositionOfWindow(const void* window, unsigned none);
    // Hands `open` to the window thread and closes this window's frame.
    void OpenLater(const boost::function<void()>& open);
    void CloseParentFrame();

    DviDocIStd* doc_;
    PrgHost* ppv_ = nullptr;
    std::vector<ControlSlot> controls_;
    boost::signals2::scoped_connection conn_;

private:
    std::map<const void*, unsigned> editPos_;
};

}  // namespace Dravenco
