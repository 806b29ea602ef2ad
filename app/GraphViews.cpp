/*
 * Opens graph windows for an instrument and period, and prints graphs, on behalf of the network
 * and document code. A request reaches OpenGraphFrame, which finds the owning document and leaves
 * the request in pendingGraph; the template then makes a GphDocView, whose OnCreate picks the
 * request up and builds the frame and the graph in it. The graph reads the document's content, so
 * the view closes it when that content is dropped. InstallGraphWindows has to run first, since it
 * registers these functions as the program's graph actions.
 */
#include "app/GraphViews.h"

#include <wx/docmdi.h>

#include "app/ChildFrm.h"
#include "app/CommandIds.h"
#include "app/DocTemplates.h"
#include "app/DviDoc.h"
#include "app/MainFrame.h"
#include "core/UserPrompts.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "network/FoundAgain.h"
#include "network/InstrNet.h"
#include "network/NetAddressLists.h"
#include "network/InstrNetOpt.h"
#include "network/NetDoc.h"
#include "network/PeriodicPrints.h"
#include "views/GphViewImpl.h"
#include "views/OptionRows.h"

namespace Dravenco {

wxIMPLEMENT_DYNAMIC_CLASS(GphDocView, wxView);

namespace {

// The graph being made: the template makes its view without arguments.
const GphView::MoreInfo* pendingGraph = nullptr;

// Matches by address, not by name. HasContent is tested first because IStd dereferences the
// content, which a document may lack.
DviDoc* OwnerOf(const DviDocIStd& document) {
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager) return nullptr;
    for (wxDocument* candidate : manager->GetDocumentsVector())
        if (auto* owner = wxDynamicCast(candidate, DviDoc); owner && owner->HasContent() && &owner->IStd() == &document)
            return owner;
    return nullptr;
}

// A graph of an instrument that is not in the network is refused before its
// frame is made.
bool InstrumentPresent(DviDocIStd& document, const GphView::MoreInfo& info) {
    // The lookup runs under the network's lock. With add_ 5 and sad_ 3 both numbers are looked up;
    // with sad_ 0 only the 5 is.
    return UnderNetLock(*document.PINOC(), [&info](const InstrNet& net) {
        return info.sad_ ? IsPresent(net, info.add_, info.sad_) : net.IsPresent(info.add_);
    });
}

// The callbacks hold references to the owner and the frame, so both must outlive the graph. Title
// and options are fetched at each call, so later changes show up.
GraphDocument GraphDocumentOf(DviDoc& owner, ChildFrm& frame) {
    GraphDocument graph;
    graph.document = &owner.IStd();
    graph.title = [&owner] { return owner.GetUserReadableName().ToStdWstring(); };
    graph.options = [&owner] { return owner.GetDocF()->GetPIGph().gO; };
    graph.statusText = [&frame](const std::wstring& text) {
        frame.StretchFirstPane();
        frame.UpdateStatusPanes(text);
    };
    graph.refreshMenu = [&frame] { frame.RefreshMenu(); };
    return graph;
}

// Where no printer is set up a print goes into a PostScript file beside the
// document, named by the instrument and the printed period.
bool PrintIntoDocumentFolder(GphView& view) {
    const GphView::Impl& graph = view.Graph();
    const std::wstring stamp = L"%Y%m%d-%H%M%S";
    // For add_ 5 and sad_ 0 the name starts with Graph_5_0_ and goes on with both stamps, which
    // hold no colon or slash that a file name could not take.
    const std::wstring name = L"Graph_" + std::to_wstring(graph.add_) + L"_" + std::to_wstring(graph.sad_) + L"_" +
                              DateText(graph.from_, stamp) + L"_" + DateText(graph.to_, stamp) + L".ps";
    return PrintToPostScript(view, graph.Folder() + L"/" + name, wxLANDSCAPE);
}

}  // namespace

GphDocView::GphDocView() {
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        auto* owner = wxDynamicCast(GetDocument(), DviDoc);
        if (!graph_ || !owner || !owner->ShowsContent()) return;
        const GphView::Impl& shown = graph_->Graph();
        NewGraphic(shown.add_, shown.sad_, &owner->IStd(), shown.from_, shown.to_, shown.isPeriodic_, false);
    }, WxId(Cmd::WindowNew));
    // graph_ is read when a print command arrives, not now: the graph is made only later, in
    // OnCreate.
    BindPrintCommands(*this, [this]() -> PrintSource* { return graph_; });
}

bool GphDocView::OnCreate(wxDocument* document, long) {
    auto* owner = wxDynamicCast(document, DviDoc);
    // The order matters: pendingGraph is null when the view is made by another way than
    // OpenGraphFrame, and IStd may be called only once the content is known to be there.
    if (!pendingGraph || !owner || !owner->ShowsContent() || !InstrumentPresent(owner->IStd(), *pendingGraph))
        return false;
    // A copy, because pendingGraph points to the caller's object and is reset once CreateView
    // returns.
    const GphView::MoreInfo info = *pendingGraph;
    frame_ = new ChildFrm(document, this, TheMainFrame(), document->GetUserReadableName());
    SetFrame(frame_);
    graph_ = new GphView(frame_, GraphDocumentOf(*owner, *frame_), info);
    frame_->SetViewWindow(graph_);
    frame_->Show();
    return true;
}

// The base class would close the whole document here; closing one graph must leave the document
// and its other views open.
bool GphDocView::OnClose(bool) { return true; }

void GphDocView::OnUpdate(wxView*, wxObject*) {
    // The graph reads the document's content, which is going.
    if (graph_ && !GetDoc(this)->ShowsContent()) graph_->CloseGraph();
}

wxWindow* OpenGraphFrame(DviDocIStd& document, const GphView::MoreInfo& info) {
    DviDoc* owner = OwnerOf(document);
    if (!owner) return nullptr;
    // Set before CreateView, which runs GphDocView::OnCreate before it returns; that call takes no
    // argument for the request.
    pendingGraph = &info;
    wxView* view = TheTemplates().pTplGph_->CreateView(owner, wxDOC_SILENT);
    pendingGraph = nullptr;
    auto* graph = dynamic_cast<GphDocView*>(view);
    // Null when OnCreate refused, for example because the instrument is not in the network; the
    // template has then already deleted the view.
    if (!graph) return nullptr;
    graph->Activate(true);
    return graph->GetFrame();
}

GphView* NewGraphicNd(int add, DviDocIStd& document, time_t from, time_t to, bool periodic, bool print) {
    return NewGraphic(add, &document, from, to, periodic, print);
}

GphView* NewGraphicMB(int add, int sad, DviDocIStd& document, time_t from, time_t to, bool periodic, bool print) {
    return NewGraphic(add, sad, &document, from, to, periodic, print);
}

bool PrintGraphicNd(int add, DviDocIStd& document, time_t from, time_t to) {
    WaitCursor wait;
    return PrintGraphic(add, &document, from, to);
}

bool PrintGraphicMB(int add, int sad, DviDocIStd& document, time_t from, time_t to) {
    WaitCursor wait;
    return PrintGraphic(add, sad, &document, from, to);
}

void InstallGraphWindows() {
    InstalledGraphWindows() = {OpenGraphFrame, PrintIntoDocumentFolder};
    GraphActions& actions = InstalledGraphActions();
    actions.printGraphic_ = [](NetDoc& doc, const GraphRequest& r) {
        auto& document = dynamic_cast<DviDocIStd&>(doc);
        // sub_ picks the variant, not the value of sad_; without it sad_ is ignored. The reference
        // cast above throws if the NetDoc is not a DviDocIStd.
        return r.sub_ ? PrintGraphicMB(r.add_, r.sad_, document, r.from_, r.to_)
                      : PrintGraphicNd(r.add_, document, r.from_, r.to_);
    };
    actions.newGraphic_ = [](NetDoc& doc, const GraphRequest& r, bool periodic, bool second) {
        auto& document = dynamic_cast<DviDocIStd&>(doc);
        r.sub_ ? NewGraphicMB(r.add_, r.sad_, document, r.from_, r.to_, periodic, second)
               : NewGraphicNd(r.add_, document, r.from_, r.to_, periodic, second);
    };
}

}  // namespace Dravenco
