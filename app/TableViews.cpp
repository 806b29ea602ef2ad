/*
 * Puts a text table in a child frame and keeps it in step with the document's content. OnCreate
 * makes the frame and calls OnUpdate, which builds the table through the subclass's MakeTable when
 * there is content and drops it when there is none. The table reads the document through the
 * callbacks made in TableDocumentOf.
 */
#include "app/TableViews.h"

#include "app/ChildFrm.h"
#include "app/CommandIds.h"
#include "app/DocTemplates.h"
#include "app/DviDoc.h"
#include "app/MainFrame.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "views/OptView.h"
#include "views/SerView.h"
#include "views/StsView.h"

namespace Dravenco {

// These macros let a view be created from its class information. TableDocView is abstract and has
// none, so wxView is named as the base.
wxIMPLEMENT_DYNAMIC_CLASS(OptDocView, wxView);
wxIMPLEMENT_DYNAMIC_CLASS(StsDocView, wxView);
wxIMPLEMENT_DYNAMIC_CLASS(SerDocView, wxView);

namespace {

// What a table reads of the open document, looked up at drawing time so that
// a changed font, colour or date format shows on the next redraw.
TableDocument TableDocumentOf(DviDoc& owner, ChildFrm& frame, bool optionsFont) {
    // The callbacks hold references to the document and the frame, so the table must not outlive
    // either.
    TableDocument table;
    table.document = &owner.IStd();
    table.title = [&owner] { return owner.GetUserReadableName().ToStdWstring(); };
    table.style = [&owner, optionsFont] {
        const DviDocIMFC& looks = owner.GetDocF()->GetPIMFC();
        return optionsFont ? TableStyle{OptionsFont(owner.IStd()), static_cast<COLORREF>(looks.oRGB_.Ref())}
                           : TableStyle{StatusFont(owner.IStd()), static_cast<COLORREF>(looks.sRGB_.Ref())};
    };
    table.dateFormat = [&owner] { return owner.GetDocF()->GetPIGph().gO.dteFmt_.Ref().text; };
    table.refreshMenu = [&frame] { frame.RefreshMenu(); };
    return table;
}

}  // namespace

// The framework hands menu commands to the active view, not to its window:
// the table answers printing and its own commands.
TableDocView::TableDocView() {
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        // The new view uses the same template and the same document as this one.
        if (event.GetId() == WxId(Cmd::WindowNew)) return (void)OpenView(TemplateOfView(*this), *GetDoc(this));
        // Only the table's own handlers are tried, without passing the event up to its parents;
        // what they leave is skipped so that the search goes on.
        if (!table_ || !table_->ProcessWindowEventLocally(event)) event.Skip();
    });
}

bool TableDocView::OnClose(bool deleteWindow) {
    wxDocument* document = GetDocument();
    // With two views open this one just goes; with one left, wxView::OnClose asks the document to
    // close.
    if (document && document->GetViewsVector().size() > 1) return true;
    return wxView::OnClose(deleteWindow);
}

bool TableDocView::OnCreate(wxDocument* document, long) {
    frame_ = new ChildFrm(document, this, TheMainFrame(), document->GetUserReadableName());
    SetFrame(frame_);
    // Content may already exist when a further view is opened, and then no later update is needed
    // to build the table.
    OnUpdate(nullptr, nullptr);
    frame_->UpdateStatusPanes(L"");
    frame_->Show();
    return true;
}

void TableDocView::OnUpdate(wxView*, wxObject*) {
    DviDoc& owner = *GetDoc(this);
    if (!owner.ShowsContent()) return DropTable();
    // An existing table is kept, with its pointer to the old content, so an update without content
    // must come before the content is replaced.
    if (table_) return;
    table_ = MakeTable(frame_, TableDocumentOf(owner, *frame_, OptionsLooks()), owner);
    frame_->SetViewWindow(table_);
}

void TableDocView::DropTable() {
    if (!table_) return;
    table_->Destroy();
    // Clearing the pointer lets the next update with content build a new table.
    table_ = nullptr;
}

TextTableView* OptDocView::MakeTable(wxWindow* parent, TableDocument document, DviDoc& owner) {
    return new OptView(parent, std::move(document), [&owner] { return owner.IStd().TimeAsDHMS(); });
}

TextTableView* StsDocView::MakeTable(wxWindow* parent, TableDocument document, DviDoc&) {
    return new StsView(parent, std::move(document));
}

TextTableView* SerDocView::MakeTable(wxWindow* parent, TableDocument document, DviDoc&) {
    return new SerView(parent, std::move(document));
}

}  // namespace Dravenco
