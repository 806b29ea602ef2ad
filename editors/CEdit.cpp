/*
 * Passes texts between the program and the attached DlgEdit; while none is attached, reading gives
 * an empty text and writing does nothing.
 */
#include "editors/CEdit.h"

#include "ui/DlgControls.h"
#include "editors/DlgEdit.h"

namespace Dravenco {

CEdit::~CEdit() {
    // Otherwise the edit would keep a pointer to a destroyed object and call it at its next event.
    if (window_) window_->Detach(this);
}

bool CEdit::SubclassDlgItem(unsigned id, wxWindow* parent) {
    auto* edit = dynamic_cast<DlgEdit*>(DlgItem(parent, static_cast<int>(id)));
    return edit && edit->Attach(this);
}

wxTextCtrl* CEdit::GetWindow() const { return window_; }

std::wstring CEdit::GetWindowText() const { return window_ ? window_->GetValue().ToStdWstring() : std::wstring(); }

void CEdit::SetWindowText(const std::wstring& text) {
    if (window_) window_->SetValue(text);
}

void CEdit::DefSetWindowText(const std::wstring& text) {
    if (window_) window_->SetTextPlainly(text);
}

}  // namespace Dravenco
