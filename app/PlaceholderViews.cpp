/*
 * Opens a document's view as a child frame whose page shows just the view's kind as static text.
 */
#include "app/PlaceholderViews.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ChildFrm.h"
#include "app/MainFrame.h"

namespace Dravenco {

wxIMPLEMENT_DYNAMIC_CLASS(PrgView, wxView);

bool PlaceholderView::OnCreate(wxDocument* document, long) {
    // Kind() "Program" and a document named Pump give the caption "Program - Pump".
    const wxString title = wxString(Kind()) + " - " + document->GetUserReadableName();
    auto* frame = new ChildFrm(document, this, TheMainFrame(), title);
    auto* page = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(page, wxID_ANY, Kind()), 0, wxALL, 12);
    page->SetSizer(sizer);
    frame->SetViewWindow(page);
    SetFrame(frame);
    frame->UpdateStatusPanes(L"");
    frame->Show();
    return true;
}

}  // namespace Dravenco
