#pragma once
// The state of one graph view and its steps: the signal handler, the frame's
// texts, the busy guard and the pipeline reload, rebuild (read the history,
// build the plot) and restyle (apply the document's graph options).
#include <ctime>
#include <string>

#include <wx/dc.h>

#include "core/HandOver.h"
#include "views/GphView.h"

namespace Dravenco {

class GphView::Impl {
public:
    Impl(GphView& view, GraphDocument document, const MoreInfo& info);

    void OnSignal(int adS, DocSignal s);
    void SetFrameTitle();
    void SetStatusText(const std::wstring& text);
    void RefreshFrameMenu();
    bool ExchangeBusy(bool value);
    void PrepareDraw(wxDC& dc, bool printing);
    void CloseGraph();
    void BuildSeries();
    void SetFontColorLine(wxDC& dc, bool printing);

    // A time of the graph as its date format shows it, line breaks made blanks.
    std::wstring DateText(time_t moment) const;
    // The folder of the document's files ("." without a document).
    std::wstring Folder() const;
    const std::wstring& FrameTitle() const { return frameTitle_; }
    const std::wstring& StatusText() const { return statusText_; }

    GphView& view_;
    boost::signals2::scoped_connection conn_;
    int add_, sad_;
    time_t from_, to_;  // seconds since 1970
    bool isPeriodic_, isPrint_;
    bool busy_ = false;
    bool reload_ = false;
    bool rebuild_ = true;
    bool restyle_ = false;

private:
    bool Concerns(int add, int sad, DocSignal s) const;
    void PeriodicTick();
    std::wstring InstrumentName() const;
    LogSeries ReadHistory() const;

    GraphDocument doc_;
    std::wstring frameTitle_, statusText_;
};

}  // namespace Dravenco
