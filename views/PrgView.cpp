/*
 * Hosts an instrument window in a scrolled page and stands between it, its form and the frame.
 * Create takes ownership of the window, builds the form from its template and routes the form's
 * commands to it through OnCmdMsg. In the other direction, the window's requests go to the form's
 * controls or on to the frame. After DropWindow both pointers are null: commands count as
 * unhandled and there is no page to print.
 */
#include "views/PrgView.h"

#include <wx/textentry.h>

#include "core/Assertion.h"
#include "editors/CEdit.h"
#include "editors/DlgForm.h"
#include "editors/FitTexts.h"
#include "ui/DlgControls.h"
#include "ui/PrinterMargins.h"
#include "views/FormPrint.h"

namespace Dravenco {

PrgView::~PrgView() { DropWindow(); }

// The form's edits go before the window that owns their objects.
void PrgView::DropWindow() {
    // Clearing form_ makes a second call harmless, which matters because the destructor calls this
    // again after an early drop.
    if (form_) form_->Destroy();
    form_ = nullptr;
    window_.reset();
}

bool PrgView::Create(wxWindow* parentWnd, PrgFrame* frame, unsigned id, CCreateContextEx* context) {
    // The cast throws before reset runs, so a wrong content leaves window_ as it was. Emptying the
    // context afterwards leaves this view as the sole owner.
    window_.reset(boost::any_cast<InstrWBase*>(context->extra_));
    context->extra_ = boost::any();
    DRAVENCO_ASSERT(parentWnd != nullptr, L"! pParentWnd != NULL");
    DRAVENCO_ASSERT(m_lpszTemplateName != 0, L"! m_lpszTemplateName != NULL");
    frame_ = frame;
    if (!wxScrolled<wxPanel>::Create(parentWnd, static_cast<int>(id), wxDefaultPosition, wxDefaultSize,
                                     wxHSCROLL | wxVSCROLL | wxBORDER_THEME))
        return false;
    form_ = CreateDlgIndirect(window_->BuildTemplate(), this,
                              [this](unsigned nID, int nCode, void* extra) { return OnCmdMsg(nID, nCode, extra); });
    // The form is widened to fit its texts before its size is read for the scroll range; in the
    // reverse order the added width could not be scrolled to.
    form_->GrowContent({FitControlsToTexts(*form_), 0});
    form_->Move(0, 0);
    form_->Show();
    SetVirtualSize(form_->ContentSize());
    SetScrollRate(10, 10);
    return true;
}

// An exception from the window passes on to the window thread's handler.
bool PrgView::OnCmdMsg(unsigned id, int code, void* extra) { return window_ && window_->Msg(id, code, extra); }

void PrgView::SetItemText(int id, const std::wstring& text) { EditSetText(form_, id, text); }
std::wstring PrgView::ItemText(int id) const { return EditGetText(form_, id); }
void PrgView::SetItemCheck(int id, int state) { ButtonSetCheck(form_, id, state); }
int PrgView::ItemCheck(int id) const { return ButtonGetCheckState(form_, id); }

void PrgView::MarkItem(int id) {
    wxWindow* control = DlgItem(form_, id);
    if (!control) return;
    control->SetFocus();
    // wxTextEntry is not derived from wxWindow, hence the dynamic cast. Controls without editable
    // text, such as check boxes, just get the focus.
    if (auto* edit = dynamic_cast<wxTextEntry*>(control)) edit->SelectAll();
}
const void* PrgView::ItemWindow(int id) const { return DlgItem(form_, id); }
const void* PrgView::EditWindow(const CEdit& edit) const { return edit.GetWindow(); }
bool PrgView::SubclassItem(CEdit& edit, unsigned id) { return edit.SubclassDlgItem(id, form_); }

std::wstring PrgView::DocTitle() const { return frame_->DocTitle(); }
void PrgView::SetStatusText(const std::wstring& text) { frame_->SetStatusText(text); }
void PrgView::SetTitle(const std::wstring& title) {
    title_ = title;
    frame_->SetTitle(title);
}
void PrgView::RefreshMenu() { frame_->RefreshMenu(); }
void PrgView::InvalidateView() { Refresh(true); }
void PrgView::FitParentFrame() { frame_->FitToView(form_->ContentSize()); }
// The request can come from a handler of the hosted window, and destroying the frame at once would
// delete that window while its code still runs.
void PrgView::CloseParentFrame() { frame_->CloseLater(); }
int PrgView::TabPlace() const { return frame_->TabPlace(); }
void PrgView::MoveTabTo(int place) { frame_->MoveTabTo(place); }

unsigned PrgView::PageCount(wxDC&) { return form_ ? 1 : 0; }

bool PrgView::PrintPage(wxDC& dc, unsigned, unsigned) {
    return form_ && PrintForm(dc, *form_, form_->ContentSize(), title_, Paper());
}

}  // namespace Dravenco
