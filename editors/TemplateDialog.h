#pragma once
// A modal dialog built from a template's bytes, as the class library's
// dialogs are: the window exists while DoModal runs; initialisation, data
// exchange and the commands of its controls go through overridable steps.
// IDOK (1) reads the controls and ends the dialog with 1 unless a text is
// refused, which is said in a message box naming the field and keeps the
// dialog open; IDCANCEL (2), Escape and closing the window end it with 2.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "core/Bytes.h"
#include "ui/DataExchange.h"
#include "editors/DlgForm.h"

namespace Dravenco {

class TemplateDialog {
public:
    // No parent: the program's main window owns the dialog. The template's
    // position is taken in the owner's client area.
    explicit TemplateDialog(VUC templateBytes, wxWindow* parent = nullptr);
    virtual ~TemplateDialog() = default;
    TemplateDialog(const TemplateDialog&) = delete;
    TemplateDialog& operator=(const TemplateDialog&) = delete;

    // The code that ended the dialog. Throws TemplateError for bytes that
    // are no template, before any window is made.
    int DoModal();

    // While DoModal runs; null before and after.
    wxDialog* GetWindow() const { return window_; }
    DlgForm* GetForm() const { return form_; }

    // Controls → values when saving, values → controls otherwise; false
    // (after the message) when a text was refused.
    bool UpdateData(bool saveAndValidate);
    // Controls → values; false, with no message, when a text was refused:
    // for a read on the way, whose refusal OK will say.
    bool UpdateDataQuietly();
    void EndDialog(int result);

protected:
    // Shows the values in the controls.
    virtual void OnInitDialog();
    // The form's content became wider to fit its texts (after OnInitDialog).
    virtual void WidenContent(int by);
    virtual void DoDataExchange(DataExchange&) {}
    // A control's notification or a command: IDOK and IDCANCEL clicks by default.
    virtual bool OnCmdMsg(unsigned id, int code, void* extra);
    virtual void OnOK();
    virtual void OnCancel();
    // The form of the template inside the dialog, with the dialog sized
    // around it: the form is the dialog's whole client area by default.
    virtual DlgForm* MakeForm(wxDialog& dialog, const InterfWin& win, CommandRoute route);

    // Messages name the field `id` by what its labels show (by id): the first
    // label, then the others in parentheses, such as a column's heading.
    void NameField(int id, std::vector<int> labels);
    std::wstring FieldName(int id) const;

private:
    // The refusal, if a text was refused.
    std::optional<DataExchangeFailure> Exchange(bool saveAndValidate);

    VUC template_;
    wxWindow* parent_;
    wxDialog* window_ = nullptr;
    DlgForm* form_ = nullptr;
    std::map<int, std::vector<int>> fieldLabels_;
    std::map<int, std::wstring> shown_;  // what loading put in each control
};

}  // namespace Dravenco
