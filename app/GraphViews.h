#pragma once
// The graph in the program: the view of the graph template, which puts a
// GphView in a child frame of its own, and the openers and printers of
// graphs that the views and the network's periodic jobs call.
#include <ctime>

#include <wx/docview.h>

#include "views/GphView.h"

namespace Dravenco {

class ChildFrm;
class DviDocIStd;

class GphDocView : public wxView {
public:
    // Answers New Window with the same graph in a frame of its own.
    GphDocView();
    // Made only through OpenGraphFrame, which hands it the graph's parameters.
    bool OnCreate(wxDocument* document, long flags) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnDraw(wxDC*) override {}
    // A graph's frame closes without closing its document.
    bool OnClose(bool deleteWindow) override;
    // The graph sets the frame's caption itself.
    void OnChangeFilename() override {}

    GphView* Graph() const { return graph_; }

private:
    ChildFrm* frame_ = nullptr;
    GphView* graph_ = nullptr;
    wxDECLARE_DYNAMIC_CLASS(GphDocView);
};

// The graph frame of the document through the graph template; hidden for a
// print. Null when it could not be made.
wxWindow* OpenGraphFrame(DviDocIStd& document, const GphView::MoreInfo& info);

// The graphs of this document's instruments: of an older-network node, of a
// Modbus sub-instrument; the prints show the wait cursor.
GphView* NewGraphicNd(int add, DviDocIStd& document, time_t from, time_t to, bool periodic, bool print);
GphView* NewGraphicMB(int add, int sad, DviDocIStd& document, time_t from, time_t to, bool periodic, bool print);
bool PrintGraphicNd(int add, DviDocIStd& document, time_t from, time_t to);
bool PrintGraphicMB(int add, int sad, DviDocIStd& document, time_t from, time_t to);

// Installs the opener and printer of the views and the network's graph jobs.
void InstallGraphWindows();

}  // namespace Dravenco
