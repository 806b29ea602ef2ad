/*
 * Reads an instrument's history, builds a stacked plot from it and keeps window and printout up to
 * date. Document signals reach OnSignal, which for most changes only sets flags and marks the view
 * dirty; the work waits for the next OnDraw or PrintPage, where PrepareDraw reads, builds and
 * styles as the flags ask. A busy flag shared with GphEvent keeps drawing, printing and input from
 * running into each other. Closing goes through CloseGraph, which cuts the signal connection at
 * once and closes the frame later. NewGraphic and PrintGraphic open a graph through the functions
 * the shell has installed.
 */
#include "views/GphView.h"

#include <cmath>
#include <memory>
#include <optional>

#include <wx/frame.h>
#include <wx/settings.h>

#include "core/Assertion.h"
#include "core/CaughtException.h"
#include "core/Clock.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/NumberFormat.h"
#include "core/TimeStamps.h"
#include "core/UserPrompts.h"
#include "document/DviDocIStd.h"
#include "network/FoundAgain.h"
#include "network/InstrNetOpt.h"
#include "network/NetAddressLists.h"
#include "network/NodeHistory.h"
#include "network/PeriodicTasks.h"
#include "platform/plot/PlotPrint.h"
#include "ui/ColourConvert.h"
#include "ui/DrawText.h"
#include "ui/PrinterMargins.h"
#include "views/GphEvent.h"
#include "views/GphViewImpl.h"
#include "views/GraphPlot.h"
#include "views/OptionRows.h"

namespace Dravenco {
namespace {

const PlotColour regionFrom{1, 1, 0.6f, 1}, regionTo{1, 1, 0.8f, 1};
const PlotColour axisFrom{0.8f, 0.8f, 1, 1}, axisTo{1, 0.8f, 0.8f, 1};
const PlotColour lineBuilt{0.3f, 0.3f, 0.3f, 1};

// The frame that holds the graph: a child frame of the program, which on some
// toolkits is not a top-level window.
wxFrame* FrameOf(wxWindow* window) {
    for (wxWindow* parent = window->GetParent(); parent; parent = parent->GetParent())
        if (auto* frame = dynamic_cast<wxFrame*>(parent)) return frame;
    return nullptr;
}

void LogLine(const std::wstring& text) { LogError(LogTimeStamp() + L" - " + text + L"\n"); }

PlotColour ToPlotColour(const CPGLColor& c) { return {c.red, c.green, c.blue, c.opacity}; }

PlotFont ToPlotFont(const LogFontW& font, int pixelHeight) {
    // A LOGFONT height may be negative, so only its size counts, and at least one pixel is kept.
    // Weights from 600 up are taken as bold.
    return {font.FaceName(), std::max(1, std::abs(pixelHeight)), font.lfWeight >= 600, font.lfItalic != 0};
}

}  // namespace

// ---- the implementation object

GphView::Impl::Impl(GphView& view, GraphDocument document, const MoreInfo& info)
    : view_(view),
      add_(info.add_), sad_(info.sad_), from_(info.from_), to_(info.to_),
      isPeriodic_(info.isPeriodic_), isPrint_(info.isPrint_),
      doc_(std::move(document)) {
    // The slot holds a bare pointer to this object, so it must not be called once the object is
    // gone. CloseGraph cuts the connection early.
    if (doc_.document)
        conn_ = doc_.document->Connect(ConnFun{[this](int adS, DocSignal s) { OnSignal(adS, s); }}).conn_;
    DRAVENCO_ASSERT(from_ <= to_, L"!from_<=to_");
    // The view's impl_ is not set until this constructor returns, so nothing called from here may
    // go through GphView::Graph().
    SetFrameTitle();
    RefreshFrameMenu();
}

// Address 0 concerns every graph, and the removal of a node also the graphs of its subaddresses.
// Otherwise Relative decides, on the network held under its lock; without a document nothing
// further matches.
bool GphView::Impl::Concerns(int add, int sad, DocSignal s) const {
    if (add == 0) return true;
    if ((add == add_ && sad == sad_) || (add == add_ && s == dsRemoved)) return true;
    if (!doc_.document) return false;
    return UnderNetLock(*doc_.document->PINOC(), [&](const InstrNet& net) {
        return sad_ == 0 ? Relative(net, add_, add) : Relative(net, add_, sad_, add, sad);
    });
}

void GphView::Impl::OnSignal(int adS, DocSignal s) {
    // An instrument erased without its signal (by a script) closes the graph at the next signal.
    if (doc_.document && !InstrumentPresent(*doc_.document->PINOC(), add_, sad_)) return CloseGraph();
    const int add = AddFromAdS(adS), sad = SadFromAdS(adS);
    if (!Concerns(add, sad, s)) return;
    // Comes before the busy test, so that a removal closes the graph even while a draw or a print
    // is under way.
    if ((s == dsMbRemoved && add == add_ && sad == sad_) || (s == dsRemoved && add == add_)) return CloseGraph();
    if (isPrint_ || busy_ || view_.IsClosing()) return;
    switch (s) {
    case dsRedraw: return PeriodicTick();
    case dsViewDue:
    case dsMbViewDue:
        if (isPeriodic_) reload_ = true, view_.SetDirty();
        return;
    case dsLanguage:
        SetFrameTitle();
        RefreshFrameMenu();
        restyle_ = true;
        view_.SetDirty();
        // The title and the axis labels hold translated words put in by BuildSeries, so a new
        // language needs the rebuild too.
        [[fallthrough]];
    case dsEdited:
    case dsMbEdited:
        SetStatusText(L"");
        rebuild_ = true;
        view_.SetDirty();
        return;
    case dsSavedAs: return SetFrameTitle();
    case dsRxEnable:
    case dsUserLogin:
    case dsSupLogin: return SetStatusText(L"");
    case dsGraphOptions:
        // Restyling is enough, since SetFontColorLine fetches the options anew; the history is not
        // read again.
        restyle_ = true;
        view_.SetDirty();
        return;
    default: return;
    }
}

// The graph's own periodic-plot task, asked once a second; a due task posts
// the signal with the graph's own address, so that only its graphs reload.
void GphView::Impl::PeriodicTick() {
    if (!isPeriodic_ || !doc_.document) return;
    InstrNetOpt& p = *doc_.document->PINO();
    if (!RxEn(p)) return;
    // The task moves on under one hold; a graph whose instrument is gone has none.
    bool due = false;
    const auto check = [&](auto& instrument) { due = ChkAndV(p, instrument); };
    if (sad_) WithMBNd(p, add_, sad_, check);
    else WithNode(p, add_, check);
    if (!due) return;
    doc_.document->IsModifSet(true);
    // OnSignal gets this as a view that is due and sets reload_, so the history is read at the
    // next draw and not here.
    doc_.document->PostSignal(AdSFromAddSad(add_, sad_), sad_ ? dsMbViewDue : dsViewDue);
}

std::wstring GphView::Impl::InstrumentName() const {
    if (!doc_.document) return {};
    return UnderNetLock(*doc_.document->PINOC(), [this](const InstrNet& net) {
        // Nothing of an instrument that is gone (its graph closes on the signal of its removal).
        if (!net.IsPresent(add_) || (sad_ && !IsPresent(net, add_, sad_))) return std::wstring();
        std::wstring name = net.GetPresent(add_).NOpt().nm_.Ref();
        if (sad_) name += L" - " + GetPresent(net, add_, sad_).NOpt().nm_.Ref();
        return name;
    });
}

void GphView::Impl::SetFrameTitle() {
    frameTitle_ = doc_.title() + Translate(L"CTW_Graphic_Title") + InstrumentName();
    if (wxFrame* frame = FrameOf(&view_)) frame->SetTitle(frameTitle_);
}

void GphView::Impl::SetStatusText(const std::wstring& text) {
    statusText_ = text;
    if (doc_.statusText) return doc_.statusText(text);
    // wxWidgets asserts when a frame without a status bar is given a text, so the bar is asked for
    // first.
    if (wxFrame* frame = FrameOf(&view_); frame && frame->GetStatusBar()) frame->SetStatusText(text, 0);
}

void GphView::Impl::RefreshFrameMenu() {
    if (doc_.refreshMenu) doc_.refreshMenu();
}

// Gives the value before: true after ExchangeBusy(true) means that someone else holds the guard,
// and the caller must leave without releasing it.
bool GphView::Impl::ExchangeBusy(bool value) { return std::exchange(busy_, value); }

std::wstring GphView::Impl::DateText(time_t moment) const {
    return Dravenco::DateText(moment, doc_.options().dteFmt_.Ref().text);
}

std::wstring GphView::Impl::Folder() const { return doc_.document ? DocFolder(*doc_.document) : L"."; }

void GphView::Impl::PrepareDraw(wxDC& dc, bool printing) {
    // The flags cascade: a reload forces a rebuild, and a rebuild a restyling, so the order of the
    // three blocks matters.
    if (reload_) {
        reload_ = false;
        rebuild_ = true;
        // The window keeps its length and ends at the present: 1000 to 4600 at time 5000 becomes
        // 1400 to 5000.
        const time_t span = to_ - from_;
        to_ = Now();
        from_ = to_ - span;
    }
    if (rebuild_) {
        rebuild_ = false;
        restyle_ = true;
        WaitCursor wait;
        BuildSeries();
    }
    // A print is styled every time, because font heights and line widths depend on the resolution
    // of the context.
    if (restyle_ || printing || view_.IsResizeNeeded()) {
        restyle_ = false;
        WaitCursor wait;
        SetFontColorLine(dc, printing);
    }
}

void GphView::Impl::CloseGraph() { view_.CloseGraph(); }

LogSeries GphView::Impl::ReadHistory() const {
    if (doc_.readHistory) return doc_.readHistory(add_, sad_, from_, to_);
    DRAVENCO_ASSERT(doc_.document != nullptr, L"Graph without a document");
    // The file is read from a copy of the instrument taken under one hold.
    InstrNetOpt& p = *doc_.document->PINO();
    const std::wstring folder = DocFolder(*doc_.document);
    std::optional<LogSeries> series;
    if (sad_) {
        std::optional<MBNd> sub;
        WithMBNd(p, add_, sad_, [&](const MBNd& found) { sub = found; });
        if (sub) series = LoadMBMasterLog(*sub, add_, sad_, from_, to_, folder, false);
    } else {
        std::optional<Node> node;
        WithNode(p, add_, [&](const Node& found) { node = found; });
        if (node) series = LoadMasterLog(*node, add_, from_, to_, folder, false);
    }
    // An instrument that was not found gives an empty series, which BuildSeries shows as axes
    // without lines.
    return series ? std::move(*series) : LogSeries{};
}

void GphView::Impl::BuildSeries() {
    // Until SetRegion below the view has no region. If reading or building throws, OnDraw or
    // PrintPage catches it and closes the graph.
    view_.DestroyRegion();
    LogSeries series = ReadHistory();
    const bool plotted = !series.values.empty() && series.times.size() > 2;
    // Without samples enough to draw, the graph still shows its title and time
    // axis, so that a periodic graph fills as samples arrive.
    if (!plotted) series = LogSeries{};
    const std::wstring title = InstrumentName() + L" " + Translate(L"CTW_Gr_from") + L" " + DateText(from_) + L" " +
                               Translate(L"CTW_Gr_to") + L" " + DateText(to_);
    auto all = std::make_shared<PlotRegion>();
    // Laid out while the series still has its values, which the loop moves out. When plotted,
    // values[i] must exist for each row made here.
    all->Layout(LayoutText(series));
    all->SetName(L"Dravel Plot");
    const size_t rows = all->GetNChildren();
    for (size_t i = 0; i < rows; ++i) {
        PlotRegion& child = *all->GetChild(i);
        child.SetName(L"My Child " + std::to_wstring(i));
        child.Background() = {regionFrom, regionTo, 0};
        PlotAxis& axis = child.Axis();
        axis.background = {axisFrom, axisTo, 90};
        axis.title.text = title;
        axis.timeLabels = true;
        axis.bottomLabel.text = Translate(L"CTW_Gr_Time");
        axis.borderLines[0] = false, axis.borderLines[1] = false, axis.borderLines[2] = true,
        axis.borderLines[3] = false;
        axis.leftLabel.text = i < series.options.size() ? series.options[i].pltTextOpt_ : std::wstring();
        // The rows share one time axis: only the lowest shows its numbers and label, and only the
        // top one the title.
        if (i + 1 != rows) axis.bottomNumbers.visible = axis.bottomLabel.visible = false;
        if (i != 0) axis.title.visible = false;
        if (!plotted) {
            // At least one second long, so that the axis has a width even when from_ equals to_.
            axis.limits = {0, double(std::max<time_t>(1, to_ - from_)), 0, 1};
            continue;
        }
        auto line = std::make_unique<PlotLine>();
        // Copied, as each row needs the same times; the values belong to one row and are moved.
        line->x.assign(series.times.begin(), series.times.end());
        line->y = std::move(series.values[i]);
        line->colour = lineBuilt;
        child.SetLine(std::move(line));
    }
    all->ZoomAll(true);
    view_.SetRegion(all);
    view_.SetEvent(std::make_shared<GphEvent>());
}

void GphView::Impl::SetFontColorLine(wxDC& dc, bool printing) {
    const std::shared_ptr<PlotRegion> all = view_.GetRegion();
    DRAVENCO_ASSERT(all != nullptr, L"!pRAll");
    GraphOptions options = doc_.options();
    // The stored height is in tenths of a millimetre: the texts take it at the
    // context's resolution, never smaller than the desktop's normal text.
    LogFontW font = options.gLF_.Ref();
    // Points to pixels: 9 points at 96 per inch are 12.
    const int normal = static_cast<int>(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetFractionalPointSize() *
                                        dc.GetPPI().y / 72.0);
    font.lfHeight = -std::max(std::abs(MeasureSampleText(dc, font, wxMM_LOMETRIC, wxMM_TEXT)), normal);
    // A print is drawn into a bitmap of its own resolution: sizes measured on
    // the printer's context are taken over to it.
    const double toPlot = printing ? double(plotPrintDpi) / std::max(1, dc.GetPPI().y) : 1.0;
    // The width is in millimetres, 25.4 to the inch: 0.5 at 96 pixels per inch gives about 1.9
    // pixels.
    const double lineWidth = options.gphLTh_.Ref() * dc.GetPPI().x / 25.4 * toPlot;
    std::wstring numberFormat = options.gphNFm_.Ref();
    // A format that takes no number, or several, would not fit the one number of an axis mark, so
    // a fixed one takes its place.
    if (!IsSingleNumberFormat(numberFormat)) {
        LogLine(L"Graph number format refused, \"%5.1f\" used: " + numberFormat);
        numberFormat = L"%5.1f";
    }
    const PlotColour c = ToPlotColour(ColorRefToPGL(static_cast<COLORREF>(options.gRGB_.Ref())));
    const PlotFont plotFont = ToPlotFont(font, static_cast<int>(font.lfHeight * toPlot));
    const std::wstring dateFormat = options.dteFmt_.Ref().text;
    for (size_t i = 0; i < all->GetNChildren(); ++i) {
        PlotRegion& child = *all->GetChild(i);
        PlotAxis& axis = child.Axis();
        const auto style = [&](PlotText& text, TextAlign align) {
            text.colour = c, text.font = plotFont, text.align = align;
        };
        style(axis.title, TextAlign::centre);
        axis.rightLabel.text = axis.leftLabel.text;
        style(axis.leftLabel, TextAlign::centre);
        style(axis.rightLabel, TextAlign::centre);
        style(axis.leftNumbers, TextAlign::right);
        style(axis.rightNumbers, TextAlign::left);
        axis.numberFormat = numberFormat;
        axis.rightLabel.visible = axis.rightNumbers.visible = false;
        // Both stay 0 without samples; count - 1 would wrap round.
        size_t i0 = 0, i1 = PointCount(&child) ? PointCount(&child) - 1 : 0;
        if (PlotLine* line = child.Line()) {
            line->width = lineWidth;
            line->colour = c;
            i0 = NearestIndex(&child, static_cast<long>(line->extent.xMin));
            i1 = NearestIndex(&child, static_cast<long>(line->extent.xMax));
        }
        // Sample times count in seconds from from_, so the axis needs it to show dates.
        axis.timeOrigin = from_;
        // Keeps its own copy of the format, because the axis calls it after this method has
        // returned.
        axis.dateText = [dateFormat](time_t t) { return Dravenco::DateText(t, dateFormat); };
        style(axis.bottomNumbers, options.gphDRA_.Ref() ? TextAlign::right : TextAlign::centre);
        axis.bottomNumbers.angle = options.gphDAg_.Ref();
        style(axis.bottomLabel, TextAlign::centre);
        axis.autoYSteps = options.gphRSp_.Ref();
        SetIndexWindow(child, i0, i1, false);
    }
}

// ---- the view

GphView::GphView(wxWindow* parent, GraphDocument document, const MoreInfo& info) : PlotCanvas(parent) {
    impl_ = std::make_unique<Impl>(*this, std::move(document), info);
    impl_->SetStatusText(L"");
}

GphView::~GphView() {
    // The handler reaches into impl_ through Graph(), so it is let go first.
    SetEvent(nullptr);
    impl_.reset();
}

void GphView::CloseGraph() {
    if (closing_) return;
    closing_ = true;
    // From here no signal starts work on a graph that waits for its frame to close.
    impl_->conn_.disconnect();
    // Never inside the handler that asked: the frame goes once it has returned.
    CallAfter([this] {
        // Closed as the operator closes it, so that its document lets go of it.
        if (wxFrame* frame = FrameOf(this)) frame->Close(true);
    });
}

void GphView::OnDraw(wxDC& dc) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // These graphs keep a blank window: a print graph is drawn by PrintPage alone, and a closing
    // one must not be prepared again.
    if (impl_->isPrint_ || closing_) return;
    try {
        if (impl_->ExchangeBusy(true)) return;
        impl_->PrepareDraw(dc, false);
        const wxSize size = GetClientSize();
        DrawRegion(dc, {0, 0, size.x, size.y});
        impl_->ExchangeBusy(false);
    } catch (...) {
        impl_->ExchangeBusy(false);
        LogLine(L"Error in CPGLView::OnDraw(CDC* pDC): " + CaughtExceptionText());
        // Closing keeps the same error from coming back with every paint.
        CloseGraph();
    }
}

std::wstring GphView::PrintTitle() const { return impl_->FrameTitle(); }

unsigned GphView::PageCount(wxDC&) { return closing_ ? 0 : 1; }

bool GphView::PrintPage(wxDC& dc, unsigned, unsigned) {
    if (closing_) return false;
    try {
        if (impl_->ExchangeBusy(true)) return false;
        // Held past the return, on every path, until EndPrinting gives it back. The flag tells
        // that this print took the guard, so a refused print cannot release another's.
        printHoldsBusy_ = true;
        impl_->PrepareDraw(dc, true);
        if (!GetRegion()) return false;
        const PrinterMarginsInches m = Paper().margins;
        return PrintPlot(dc, *GetRegion(), {m.left, m.right, m.top, m.bottom}, Paper().pixelsPerInch);
    } catch (...) {
        LogLine(L"Error in CPGLView::OnDraw(CDC* pDC): " + CaughtExceptionText());
        CloseGraph();
        return false;
    }
}

void GphView::EndPrinting() {
    if (std::exchange(printHoldsBusy_, false)) impl_->ExchangeBusy(false);
    // The sizes now fit the printer, so the next draw works them out again for the screen.
    impl_->restyle_ = true;
}

void GphView::OnPlotKey(wxKeyEvent& event) {
    unsigned character = 0;
    switch (event.GetKeyCode()) {
    case '0':
    case WXK_NUMPAD0: character = keyShowAll; break;
    case '+':
    case '=':
    case WXK_NUMPAD_ADD: character = keyPlus; break;
    case '-':
    case WXK_NUMPAD_SUBTRACT: character = keyMinus; break;
    default: return event.Skip();
    }
    // The copied pointer keeps the handler alive until OnKeyDown returns, even if the view gets
    // another meanwhile.
    if (const std::shared_ptr<PlotEvent> handler = GetEvent()) handler->OnKeyDown(character, 1, 0);
}

// ---- entry points

GraphWindows& InstalledGraphWindows() {
    static GraphWindows windows;
    return windows;
}

GphView* NewGraphic(int add, int sad, DviDocIStd* document, time_t from, time_t to, bool periodic, bool print) {
    // Refused before any frame is made, so no half-built frame is left.
    DRAVENCO_ASSERT(from <= to, L"!from_<=to_");
    const auto& open = InstalledGraphWindows().openFrame;
    // A missing document or opener ends like a frame that could not be made: null, with a line in
    // the log.
    wxWindow* frame = document && open ? open(*document, {add, sad, from, to, periodic, print}) : nullptr;
    if (!frame) {
        LogLine(L"Error in GphView::NewGraphic() creating pNF");
        return nullptr;
    }
    GphView* view = nullptr;
    // The first GphView among the direct children is taken; deeper windows are not searched.
    for (wxWindow* child : frame->GetChildren())
        if (!view) view = dynamic_cast<GphView*>(child);
    if (!view) {
        LogLine(L"Error in GphView::NewGraphic() creating pG");
        // A frame without its graph would stay as an empty tab.
        frame->Close(true);
        return nullptr;
    }
    return view;
}

GphView* NewGraphic(int add, DviDocIStd* document, time_t from, time_t to, bool periodic, bool print) {
    return NewGraphic(add, 0, document, from, to, periodic, print);
}

bool PrintGraphic(int add, int sad, DviDocIStd* document, time_t from, time_t to) {
    try {
        GphView* view = NewGraphic(add, sad, document, from, to, false, true);
        if (!view) return false;
        view->Hide();
        view->SetEvent(nullptr);
        const auto& print = InstalledGraphWindows().print;
        // Without an installed print function this is false, and the view is still closed.
        const bool printed = print && print(*view);
        // A print that failed may have closed the view already.
        if (!view->IsClosing()) view->CloseGraph();
        return printed;
    } catch (...) {
        LogLine(L"Error in GphView::PrintGraphic(): " + CaughtExceptionText());
        return false;
    }
}

bool PrintGraphic(int add, DviDocIStd* document, time_t from, time_t to) {
    return PrintGraphic(add, 0, document, from, to);
}

}  // namespace Dravenco
