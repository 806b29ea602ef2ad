#pragma once
// The graph of one instrument's history between two times: one stacked row
// per recorded parameter on a shared time axis, following the present when
// asked, answering mouse and keys (GphEvent), printing. The shell opens it in
// a child frame through the opener it installs (GraphWindows); periodic
// plots, periodic prints and tests open it through NewGraphic.
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include <boost/signals2/connection.hpp>

#include "comm/LogSeries.h"
#include "core/DocSignal.h"
#include "document/DocDisplayOptions.h"
#include "platform/plot/PlotCanvas.h"
#include "views/WindowPrinting.h"

namespace Dravenco {

class DviDocIStd;
class GphView;

// What a graph takes of its document and its frame; the shell fills it from
// the open document and its child frame, tests from a headless one. The
// functions are read when used, so changed options show at the next styling.
struct GraphDocument {
    DviDocIStd* document = nullptr;
    std::function<std::wstring()> title = [] { return std::wstring(); };
    std::function<GraphOptions()> options = [] { return GraphOptions(); };
    // The history of the graph's instrument; the default reads its history
    // file through the network's node.
    std::function<LogSeries(int add, int sad, time_t from, time_t to)> readHistory;
    // The frame: the default uses the top-level frame's own status bar and menu.
    std::function<void(const std::wstring&)> statusText;
    std::function<void()> refreshMenu;
};

class GphView : public PlotCanvas, public PrintSource {
public:
    struct MoreInfo {
        int add_ = 0;
        int sad_ = 0;  // 0 for a node of the older network
        time_t from_ = 0, to_ = 0;  // seconds since 1970
        bool isPeriodic_ = false;  // follows the present
        bool isPrint_ = false;     // a hidden graph made only for printing
    };
    class Impl;

    // Asserts "!from_<=to_" before anything is made.
    GphView(wxWindow* parent, GraphDocument document, const MoreInfo& info);
    ~GphView() override;

    Impl& Graph() const { return *impl_; }
    // Printing: one page, the plot drawn inside the printer's margins; a page
    // found busy is refused (the job is aborted).
    wxWindow* PrintedWindow() override { return this; }
    std::wstring PrintTitle() const override;
    unsigned PageCount(wxDC& dc) override;
    bool PrintPage(wxDC& dc, unsigned page, unsigned pages) override;
    void EndPrinting() override;

    // Closes the graph's frame once the running handler has returned.
    void CloseGraph();
    bool IsClosing() const { return closing_; }

protected:
    void OnDraw(wxDC& dc) override;
    void OnPlotKey(wxKeyEvent& event) override;

private:
    std::unique_ptr<Impl> impl_;
    bool closing_ = false;
    // The print holds the busy guard until it ends; a refused print never took it.
    bool printHoldsBusy_ = false;
};

// How the shell opens and prints graphs: the frame with a GphView in it (null
// when it cannot be made) and where a print goes. Empty until installed.
struct GraphWindows {
    std::function<wxWindow*(DviDocIStd& document, const GphView::MoreInfo& info)> openFrame;
    std::function<bool(GphView& view)> print;
};
GraphWindows& InstalledGraphWindows();

GphView* NewGraphic(int add, int sad, DviDocIStd* document, time_t from, time_t to, bool periodic, bool print);
GphView* NewGraphic(int add, DviDocIStd* document, time_t from, time_t to, bool periodic, bool print);
bool PrintGraphic(int add, int sad, DviDocIStd* document, time_t from, time_t to);
bool PrintGraphic(int add, DviDocIStd* document, time_t from, time_t to);

}  // namespace Dravenco
