#pragma once
// The scrolling text table the options, status and serial-log views share:
// drawn in tenths of a millimetre with the row pitch and column positions of
// the view font, subscribed to the document signal, repainting only the rows
// a signal named, with a text in the frame's status bar per signal and
// printing of its own (title line, table fitted to the page width, footer).
//
// A row signal clears the row's flag and invalidates a one-pixel marker; the
// paint of the marker turns it into the rectangles of the rows whose flag is
// clear, and the paint of exactly those rectangles draws those rows only. Any
// other paint (exposure, scrolling, resizing) draws the whole table.
#include <array>
#include <bitset>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <boost/signals2/connection.hpp>
#include <wx/dc.h>
#include <wx/region.h>
#include <wx/scrolwin.h>

#include "core/ConstColours.h"
#include "core/ConstDefaults.h"
#include "core/LogFontW.h"
#include "network/FoundAgain.h"
#include "network/NetAddressLists.h"
#include "views/TableSignals.h"
#include "views/WindowPrinting.h"

namespace Dravenco {

class DviDocIStd;

const InstrNetOpt& NetOf(const DviDocIStd& document);

struct TableStyle {
    LogFontW font = LGF_status;
    COLORREF colour = CC_Black;
};

// What a table takes of its document; the shell fills it from the open
// document, tests from a headless one. The functions are read at drawing
// time, so a changed font or format shows on the next full redraw.
struct TableDocument {
    DviDocIStd* document = nullptr;
    std::function<std::wstring()> title = [] { return std::wstring(); };
    std::function<TableStyle()> style = [] { return TableStyle(); };
    std::function<std::wstring()> dateFormat = [] { return CCS_DATE_FORMAT; };
    // Relabels the frame's menu from the dictionary (a frame with a menu sets it).
    std::function<void()> refreshMenu;
};

// What the last paint drew: the headers, and the rows as list indexes
// (options, status) or row numbers (serial log).
struct DrawnRows {
    bool headers = false;
    std::vector<unsigned> rows;
};

class TextTableView : public wxScrolledWindow, public PrintSource {
public:
    TextTableView(wxWindow* parent, TableDocument document, TableKind kind);
    ~TextTableView() override;

    // The slot of the document signal; "Address out of range" leaves it
    // towards the sender with nothing changed.
    void OnSignal(int adS, DocSignal signal);

    int ColumnX(double p) const;
    std::pair<int, int> Metrics() const { return {charWidth_, rowPitch_}; }
    virtual wxSize ContentSize() = 0;  // tenths of a millimetre

    const std::wstring& StatusText() const { return statusText_; }
    const std::wstring& FrameTitle() const { return frameTitle_; }
    const DrawnRows& LastPaint() const { return lastPaint_; }
    DrawnRows& Drawing() { return lastPaint_; }
    // Keeps what each paint draws from now on (tests: a paint may follow
    // another within one round of events).
    void RecordPaints() { recording_ = true, paints_.clear(); }
    const std::vector<DrawnRows>& RecordedPaints() const { return paints_; }

    // Printing: the lines a page of this context holds, the page count of the
    // job and one page with its title and footer.
    int LinesPerPage(wxDC& dc);
    wxWindow* PrintedWindow() override { return this; }
    unsigned PageCount(wxDC& dc) override;
    bool PrintPage(wxDC& dc, unsigned page, unsigned pages) override;
    std::wstring PrintTitle() const override;

    bool HasDocument() const { return doc_.document != nullptr; }
    DviDocIStd& Document() const;
    // What the work returns from the document's network, read under one hold
    // of its lock: the work copies what is drawn and keeps nothing of the network.
    template <typename Work>
    auto ReadNet(Work&& work) const {
        return UnderNetLock(NetOf(Document()), std::forward<Work>(work));
    }

protected:
    // Subscribes to the document and measures the font: the last step of
    // each view's construction, once its overrides are in place.
    void OnInitialUpdate();

    // Tenths of a millimetre, y downwards: the tables' upward y is negated at
    // the drawing calls (text drawn mirrored otherwise).
    static void SetLometric(wxDC& dc, double fit = 1.0);
    void Text(wxDC& dc, int x, int y, const std::wstring& text) const;
    TableStyle Style() const { return doc_.style(); }
    const TableDocument& Doc() const { return doc_; }

    void ComputeMetrics(wxDC& dc);
    void ComputeMetricsOnClient();
    void InvalidateWhole();
    void InvalidateMarker();
    // The content size becomes the scrollable area.
    void SetContentScroll();

    bool IsRowValid(const NetAddSad& entry) const;
    bool WholeValid() const { return nodeValid_[0]; }
    void SetAllValid();
    void SetWholeInvalid() { nodeValid_[0] = false; }

    // Everything after RedrawAll, else only what is out of date.
    virtual void DrawTable(wxDC& dc) = 0;
    // The rows a marker paint asks for, as (top, bottom) in table units.
    virtual std::vector<std::pair<int, int>> PendingRowBands() = 0;
    // The paint was not asked for by the marker: everything must be drawn.
    virtual void RedrawAll() { SetWholeInvalid(); }
    virtual void OnViewSignal(SignalAction action, int add, int sad);
    virtual unsigned PrintRowCount() = 0;
    virtual int LineDivisor() { return 110; }
    virtual void DrawPageRows(wxDC& dc, int page, int linesPerPage) = 0;
    virtual const std::wstring& TitleToken() const = 0;
    virtual const std::wstring& PrintTitleToken() const = 0;

    int charWidth_ = 0;
    int rowPitch_ = 0;

private:
    void OnPaint(wxPaintEvent& event);
    void SetFrameTitle();
    void SetStatusText(const std::wstring& text);
    void RefreshFrameMenu();
    // The drawing size of a page in table units (content width wide).
    wxSize PreparePrintPage(wxDC& dc, bool fit);

    TableDocument doc_;
    TableKind kind_;
    boost::signals2::scoped_connection conn_;
    std::bitset<256> nodeValid_;
    std::vector<std::bitset<256>> subValid_;
    bool markerPending_ = false;
    wxRegion expectedRows_;
    wxSize scrollSize_;
    std::wstring statusText_, frameTitle_;
    DrawnRows lastPaint_;
    bool recording_ = false;
    std::vector<DrawnRows> paints_;
};

}  // namespace Dravenco
