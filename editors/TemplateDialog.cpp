/*
 * Turns template bytes into a wxDialog and runs it modally. DoModal parses the template, builds
 * the form, lets OnInitDialog load the controls, widens the form to its texts and then enters the
 * modal loop. Clicks come back through OnCmdMsg: OK saves through DoDataExchange and closes only
 * if that succeeds, Cancel closes without saving. window_ and form_ are set only while DoModal
 * runs, so work on the controls belongs between its start and its end.
 */
#include "editors/TemplateDialog.h"

#include <memory>

#include <wx/app.h>
#include <wx/textentry.h>
#include <wx/msgdlg.h>

#include "ui/DlgControls.h"
#include "ui/MessageBox.h"
#include "editors/DlgUnits.h"
#include "editors/FitTexts.h"
#include "editors/templates/TemplateParse.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

using namespace Win;

namespace {

long DialogStyle(uint32_t style) {
    long wxStyle = 0;
    // WS_CAPTION is made of two bits, one of them the plain border, so the whole mask is compared;
    // a mere border must not bring a title bar.
    if ((style & WS_CAPTION) == WS_CAPTION) wxStyle |= wxCAPTION;
    if (style & WS_SYSMENU) wxStyle |= wxSYSTEM_MENU | wxCLOSE_BOX;
    if (style & WS_THICKFRAME) wxStyle |= wxRESIZE_BORDER;
    if (style & WS_MINIMIZEBOX) wxStyle |= wxMINIMIZE_BOX;
    if (style & WS_MAXIMIZEBOX) wxStyle |= wxMAXIMIZE_BOX;
    return wxStyle;
}

}  // namespace

TemplateDialog::TemplateDialog(VUC templateBytes, wxWindow* parent)
    : template_(std::move(templateBytes)), parent_(parent) {}

int TemplateDialog::DoModal() {
    const InterfWin win = ParseWinTemplate(template_);
    const InterfItem& container = win.Items().front();
    wxWindow* owner = parent_ ? parent_ : wxTheApp->GetTopWindow();
    std::unique_ptr<wxDialog> dialog(new wxDialog(owner, wxID_ANY, container.title_, wxDefaultPosition,
                                                  wxDefaultSize, DialogStyle(container.style_)));
    DlgForm* form =
        MakeForm(*dialog, win, [this](unsigned id, int code, void* extra) { return OnCmdMsg(id, code, extra); });
    const wxPoint place = ItemPixelRect(container, form->BaseUnits()).GetPosition();
    dialog->Move(owner ? owner->ClientToScreen(place) : place);
    // Closing by the title bar takes the same route as the Cancel button, so derived classes that
    // override OnCmdMsg or OnCancel see it too.
    dialog->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCmdMsg(IDCANCEL, BN_CLICKED, nullptr); });

    window_ = dialog.get();
    form_ = form;
    // Declared after the dialog and so destroyed before it: both pointers are cleared while the
    // window still exists, also when OnInitDialog throws.
    struct Forget {
        TemplateDialog* self;
        ~Forget() { self->window_ = nullptr, self->form_ = nullptr; }
    } forget{this};
    OnInitDialog();
    // Has to follow OnInitDialog, which may still replace texts with longer translated ones.
    if (const int wider = FitControlsToTexts(*form)) WidenContent(wider);
    return dialog->ShowModal();
}

// Turns a DataExchangeFailure thrown anywhere in DoDataExchange into a return value; other
// exceptions pass through. Fields exchanged before the failure keep their new values.
std::optional<DataExchangeFailure> TemplateDialog::Exchange(bool saveAndValidate) {
    DataExchange dx{window_, saveAndValidate, &shown_};
    try {
        DoDataExchange(dx);
    } catch (const DataExchangeFailure& failure) {
        return failure;
    }
    return std::nullopt;
}

bool TemplateDialog::UpdateData(bool saveAndValidate) {
    const std::optional<DataExchangeFailure> failure = Exchange(saveAndValidate);
    if (!failure) return true;
    const std::wstring field = FieldName(failure->id);
    ShowMessageBox(window_, field.empty() ? failure->reason : field + L": " + failure->reason,
                   window_->GetTitle().ToStdWstring(), wxOK | wxICON_EXCLAMATION);
    // A failure with id 0 belongs to no control, so the message is shown but the focus stays.
    if (wxWindow* control = failure->id ? DlgItem(window_, failure->id) : nullptr) {
        control->SetFocus();
        if (auto* edit = dynamic_cast<wxTextEntry*>(control)) edit->SelectAll();
    }
    return false;
}

void TemplateDialog::NameField(int id, std::vector<int> labels) { fieldLabels_[id] = std::move(labels); }

namespace {

// A label as a name: without its mnemonic marks and the colon that leads to its field.
std::wstring LabelAsName(std::wstring text) {
    // A label "P&eriod: " becomes "Period".
    std::erase(text, L'&');
    while (!text.empty() && (text.back() == L':' || text.back() == L' ')) text.pop_back();
    return text;
}

}  // namespace

// The first label with a text gives the name and later ones follow in brackets: "Limit:" and
// "High:" give "Limit (High)". Missing or empty labels are skipped, and with no name left the
// message shows the reason alone.
std::wstring TemplateDialog::FieldName(int id) const {
    const auto labels = fieldLabels_.find(id);
    if (labels == fieldLabels_.end() || !window_) return L"";
    std::wstring name;
    for (int label : labels->second) {
        const wxWindow* control = DlgItem(window_, label);
        const std::wstring text = control ? LabelAsName(control->GetLabel().ToStdWstring()) : L"";
        if (text.empty()) continue;
        name += name.empty() ? text : L" (" + text + L")";
    }
    return name;
}

// Saves like UpdateData(true) but shows no message and leaves the focus alone on failure.
bool TemplateDialog::UpdateDataQuietly() { return !Exchange(true); }

void TemplateDialog::EndDialog(int result) {
    // Without a running dialog there is nothing to end, and the call does nothing.
    if (window_) window_->EndModal(result);
}

void TemplateDialog::OnInitDialog() { UpdateData(false); }

void TemplateDialog::WidenContent(int by) {
    form_->GrowContent({by, 0});
    // The dialog does not follow its form by itself here, so its client area is set to the grown
    // size.
    window_->SetClientSize(form_->GetSize());
}

// False tells the caller that the command was not handled; overrides pass on what they do not take
// themselves.
bool TemplateDialog::OnCmdMsg(unsigned id, int code, void*) {
    if (code != BN_CLICKED) return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void TemplateDialog::OnOK() {
    // After a failed save the dialog stays open with the operator's entries.
    if (UpdateData(true)) EndDialog(IDOK);
}

void TemplateDialog::OnCancel() { EndDialog(IDCANCEL); }

DlgForm* TemplateDialog::MakeForm(wxDialog& dialog, const InterfWin& win, CommandRoute route) {
    auto* form = new DlgForm(&dialog, win, std::move(route));
    dialog.SetClientSize(form->GetSize());
    return form;
}

}  // namespace Dravenco
