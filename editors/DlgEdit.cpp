/*
 * Realises a form's edit as a wxTextCtrl and shows its events to the attached CEdit, passing on to
 * the form the notifications that object does not consume. The link is a pair of pointers,
 * attached_ here and window_ in the object, set and cleared together. A program text goes through
 * DoSetValue, which tells the object before showing it, or through SetTextPlainly, which does not.
 * Each of these paths ends by refreshing the colours, as the object's answer may have changed.
 */
#include "editors/DlgEdit.h"

#include "editors/CEditSmart.h"
#include "editors/DlgForm.h"
#include "editors/templates/WinConstants.h"
#include "ui/WxIds.h"

namespace Dravenco {

using namespace Win;

namespace {

// Where styles conflict, the first one tested wins: right over centre, multiline over password,
// and the client edge over the plain border.
long EditStyle(const InterfItem& item) {
    const uint32_t style = item.style_;
    long wxStyle = style & ES_RIGHT ? wxTE_RIGHT : style & ES_CENTER ? wxTE_CENTRE : wxTE_LEFT;
    if (style & ES_MULTILINE) {
        wxStyle |= wxTE_MULTILINE;
        if (!(style & WS_VSCROLL)) wxStyle |= wxTE_NO_VSCROLL;
    } else if (style & ES_PASSWORD) {
        wxStyle |= wxTE_PASSWORD;
    }
    if (style & ES_READONLY) wxStyle |= wxTE_READONLY;
    wxStyle |= item.exStyle_ & WS_EX_CLIENTEDGE ? wxBORDER_SUNKEN : style & WS_BORDER ? wxBORDER_SIMPLE : wxBORDER_NONE;
    return wxStyle;
}

}  // namespace

DlgEdit::DlgEdit(DlgForm* form, const InterfItem& item, const wxRect& pixels)
    : wxTextCtrl(form, WxId(item.id_), item.title_, pixels.GetPosition(), pixels.GetSize(), EditStyle(item)),
      form_(form),
      wantsReturn_((item.style_ & ES_MULTILINE) && (item.style_ & ES_WANTRETURN)) {
    Bind(wxEVT_TEXT, &DlgEdit::OnText, this);
    Bind(wxEVT_KILL_FOCUS, &DlgEdit::OnKillFocus, this);
    Bind(wxEVT_CONTEXT_MENU, &DlgEdit::OnContextMenu, this);
    Bind(wxEVT_MENU, &DlgEdit::OnMenu, this);
}

DlgEdit::~DlgEdit() {
    if (attached_) attached_->window_ = nullptr;
}

bool DlgEdit::Attach(CEdit* edit) {
    if (attached_ || edit->window_) return false;
    attached_ = edit;
    edit->window_ = this;
    RefreshColours();
    return true;
}

void DlgEdit::Detach(CEdit* edit) {
    if (attached_ != edit) return;
    attached_->window_ = nullptr;
    attached_ = nullptr;
    // The null colours bring back the usual ones; RefreshColours could not, as it does nothing
    // without an attached object.
    SetForegroundColour(wxNullColour);
    SetBackgroundColour(wxNullColour);
    Refresh();
}

void DlgEdit::SetTextPlainly(const wxString& text) {
    wxTextCtrl::DoSetValue(text, SetValue_NoEvent);
    RefreshColours();
}

void DlgEdit::DoSetValue(const wxString& value, int flags) {
    if (attached_) attached_->OnSetText(value.ToStdWstring());
    // With SetValue_SendEvent removed no wxEVT_TEXT follows, so OnText does not take the program's
    // text for typing.
    wxTextCtrl::DoSetValue(value, flags & ~SetValue_SendEvent);
    RefreshColours();
}

bool DlgEdit::Reflect(int code) {
    const bool consumed = attached_ && attached_->OnReflect(code);
    RefreshColours();
    return consumed;
}

void DlgEdit::OnText(wxCommandEvent& event) {
    if (!Reflect(EN_CHANGE)) event.Skip();
}

void DlgEdit::OnKillFocus(wxFocusEvent& event) {
    // Skipped whatever the object answers, because the native control needs the focus event for
    // its own work.
    event.Skip();
    if (!Reflect(EN_KILLFOCUS)) form_->OnCmdMsg(static_cast<unsigned>(ProgramId(GetId())), EN_KILLFOCUS);
}

void DlgEdit::OnContextMenu(wxContextMenuEvent& event) {
    if (!(attached_ && attached_->OnContextMenu())) event.Skip();
    RefreshColours();
}

// Menu commands sent to an edit end here, whether its object takes them or not.
void DlgEdit::OnMenu(wxCommandEvent& event) {
    if (attached_) attached_->OnCommand(event.GetId());
    RefreshColours();
}

void DlgEdit::RefreshColours() {
    // The cast also gives null when nothing is attached, and the colours then stay as they are.
    const auto* smart = dynamic_cast<const CEditSmart*>(attached_);
    if (!smart) return;
    const EditColours colours = smart->SmartColor(EditColours{});
    const bool textChanged = SetForegroundColour(colours.text);
    const bool backgroundChanged = SetBackgroundColour(colours.background);
    if (textChanged || backgroundChanged) Refresh();
}

}  // namespace Dravenco
