// Graphs in the program: opened in a child frame of the open document through
// the graph template, printed by the network's periodic print into a
// PostScript file beside the document, refused for an absent instrument.
#include <filesystem>

#include <wx/weakref.h>

#include "app/ChildFrm.h"
#include "app/GraphViews.h"
#include "document/DviDocIStd.h"
#include "network/InstrNetOpt.h"
#include "network/PeriodicPrints.h"
#include "tests/app/gui/ShellFixture.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/LogCapture.h"
#include "views/GphViewImpl.h"

namespace Dravenco::Testing {
namespace {

// Graph tests work on a document whose network holds nodes 3 and 7, and count the print files left
// in the test's folder.
class GraphWindowsTest : public ShellFixture {
protected:
    DviDoc& OpenPlant() {
        EXPECT_NE(OpenDocumentFile(PlantFile("plant.dvid")), nullptr);
        Settle();
        DviDoc* document = Document();
        const auto plant = DemoPlant();
        // The nodes are put straight into the network after the file has opened, so the graphs
        // have instruments to belong to whatever the file held.
        for (int add : {3, 7}) document->IStd().PINO()->NCPIN().InsertNew(add, plant->GetPresent(add));
        return *document;
    }
    size_t PostScriptFiles() const {
        size_t count = 0;
        // The iterator does not descend into subfolders, so only a file written directly beside
        // the document counts.
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            count += entry.path().extension() == ".ps";
        return count;
    }
};

TEST_F(GraphWindowsTest, AGraphOpensInAChildFrameOfTheDocument) {
    DviDoc& document = OpenPlant();
    GphView* graph = NewGraphicMB(7, 5, document.IStd(), 1458036000, 1458039600, false, false);
    ASSERT_NE(graph, nullptr);
    auto* frame = dynamic_cast<ChildFrm*>(graph->GetParent());
    ASSERT_NE(frame, nullptr);
    Settle();
    EXPECT_NE(frame->GetTitle().ToStdWstring().find(L"Cold room 2 - Meter"), std::wstring::npos)
        << frame->GetTitle().ToStdWstring();
    EXPECT_EQ(frame->GetDocument(), &document);
    // Removing its node closes it, and only it.
    wxWeakRef<wxWindow> weak = frame;
    // The signal for node 3 goes through the document and must leave the graph of node 7 standing.
    // The weak reference turns null when its window is destroyed, so it can be asked after either
    // signal, whereas the plain pointers dangle after the second.
    document.IStd().PostSignal(AdSFromAddSad(3, 0), dsRemoved);
    Settle();
    EXPECT_TRUE(weak);
    // This signal is handed to the graph itself, not posted through the document; the frame goes
    // while events are settled.
    graph->Graph().OnSignal(AdSFromAddSad(7, 0), dsRemoved);
    Settle();
    EXPECT_FALSE(weak);
}

TEST_F(GraphWindowsTest, TheNetworksPeriodicPrintWritesAPostScriptFileBesideTheDocument) {
    DviDoc& document = OpenPlant();
    const size_t views = document.GetViewsVector().size();
    ASSERT_TRUE(InstalledGraphActions().printGraphic_);
    EXPECT_TRUE(InstalledGraphActions().printGraphic_(document.IStd(), {3, 0, false, 1458036000, 1458039600}));
    Settle();
    EXPECT_EQ(PostScriptFiles(), 1u);
    // Printing may not leave a view behind in the document.
    EXPECT_EQ(document.GetViewsVector().size(), views);
}

TEST_F(GraphWindowsTest, AnAbsentInstrumentGetsNoFrameAndItsPrintFails) {
    DviDoc& document = OpenPlant();
    LogCapture logs;
    const size_t views = document.GetViewsVector().size();
    EXPECT_EQ(NewGraphicNd(12, document.IStd(), 1458036000, 1458039600, false, false), nullptr);
    // Node 7 is present here, so the failure comes from the second number, 9, where the first test
    // graphs 5.
    EXPECT_FALSE(PrintGraphicMB(7, 9, document.IStd(), 1458036000, 1458039600));
    Settle();
    EXPECT_EQ(document.GetViewsVector().size(), views);
    EXPECT_NE(logs.Error().find("Error in GphView::NewGraphic() creating pNF"), std::string::npos);
    EXPECT_EQ(PostScriptFiles(), 0u);
}

}  // namespace
}  // namespace Dravenco::Testing
