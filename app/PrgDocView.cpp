/*
 * Shows one instrument window as a tab: OnCreate builds the child frame and, inside it, the page
 * that hosts the window, and the title, status, menu and tab calls go on to that frame. TryBefore
 * gives menu commands to the page before wxView handles them. When the document stops showing
 * content, OnUpdate drops the window first and then queues the frame's close.
 */
#include "app/PrgDocView.h"

#include <memory>

#include "app/ChildFrm.h"
#include "app/CommandIds.h"
#include "app/DviDoc.h"
#include "app/FrameCreation.h"
#include "app/MainFrame.h"
#include "app/TabCloseButton.h"
#include "editors/IWFrm.h"
#include "editors/IXFrm.h"
#include "ui/StringClass.h"

namespace Dravenco {

wxIMPLEMENT_DYNAMIC_CLASS(PrgDocView, wxView);

PrgDocView::PrgDocView() {
    // page_ is still null here, so the lambda reads it when a print command arrives.
    BindPrintCommands(*this, [this]() -> PrintSource* { return page_; });
}

bool PrgDocView::OnCreate(wxDocument* document, long) {
    CCreateContextEx* context = CreatingContext();
    if (!context) return false;
    frame_ = new ChildFrm(document, this, TheMainFrame(), document->GetUserReadableName());
    SetFrame(frame_);
    auto page = std::make_unique<PrgView>();
    if (!page->Create(frame_, this, wxID_ANY, context)) return false;
    // page_ is set only once Create has succeeded; on failure the unique_ptr deletes the page and
    // page_ stays null, which the other methods test for.
    page_ = page.release();
    frame_->SetViewWindow(page_);
    return true;
}

// Only this view goes: the document stays open with its other views.
bool PrgDocView::OnClose(bool) { return true; }

void PrgDocView::OnUpdate(wxView*, wxObject*) {
    if (!page_ || GetDoc(this)->ShowsContent()) return;
    page_->DropWindow();
    CloseLater();
}

std::wstring PrgDocView::DocTitle() const { return GetDocument()->GetUserReadableName().ToStdWstring(); }
void PrgDocView::SetStatusText(const std::wstring& text) { frame_->UpdateStatusPanes(text); }
void PrgDocView::SetTitle(const std::wstring& title) { frame_->SetTitle(WStrToCString(title)); }
void PrgDocView::RefreshMenu() { frame_->RefreshMenu(); }

// The main frame shows its children as tabs of its own size: there is no
// frame size to fit, only the tab to bring forward.
void PrgDocView::FitToView(wxSize) {
    frame_->Maximize(true);
    frame_->Activate();
}

// The close waits for a later turn of the event loop, so the frame is not torn down while a method
// of its view is still running.
void PrgDocView::CloseLater() {
    ChildFrm* frame = frame_;
    frame->CallAfter([frame] { frame->Close(true); });
}

// The namespace is spelled out because this member hides the free function of the same name.
int PrgDocView::TabPlace() const { return Dravenco::TabPlace(*frame_); }
void PrgDocView::MoveTabTo(int place) { MoveTab(*frame_, place); }

// Another window of the same instrument, as its Program command opens one.
void PrgDocView::OpenAnother() {
    InstrWBase* window = page_ ? page_->Window() : nullptr;
    auto* owner = wxDynamicCast(GetDocument(), DviDoc);
    if (!window || !owner || !owner->ShowsContent()) return;
    if (auto* modbus = dynamic_cast<IXFrm*>(window))
        OpenIXFrm(owner->IStd(), modbus->Add(), modbus->Sad(), modbus->Expanded());
    else if (auto* older = dynamic_cast<IWFrm*>(window))
        OpenIWFrm(owner->IStd(), older->Add(), older->Expanded());
}

bool PrgDocView::TryBefore(wxEvent& event) {
    const bool menu = event.GetEventType() == wxEVT_MENU;
    // This command ends here even when OpenAnother finds nothing to open; others reach wxView if
    // the page declines them.
    if (menu && event.GetId() == WxId(Cmd::WindowNew)) {
        OpenAnother();
        return true;
    }
    if (page_ && menu && page_->OnCmdMsg(static_cast<unsigned>(event.GetId()), 0, nullptr)) return true;
    return wxView::TryBefore(event);
}

}  // namespace Dravenco
