/*
 * Carries the window side of the text tables: signals, repainting, scrolling and printing, while
 * the derived views supply the rows. OnSignal sets the status text and title, then OnViewSignal
 * clears validity flags and asks for a paint. OnPaint either turns a marker into row bands and
 * returns, or has DrawTable draw. Flag 0 of the node flags stands for the whole view. Character
 * width and row pitch must be measured before positions are computed from them.
 */
#include "views/TextTableView.h"

#include <dlfcn.h>

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/statusbr.h>

#include "document/DviDocIStd.h"
#include "core/Dictionary.h"
#include "core/Tokens.h"
#include "ui/WxIds.h"
#include "ui/DrawText.h"
#include "ui/HostFrame.h"
#include "network/InstrNetOpt.h"
#include "views/TableGeometry.h"

namespace Dravenco {
namespace {

// Compared for equality in OnPaint, so a marker merged with other damage no longer matches and is
// handled as an ordinary paint.
const wxRect kMarker(0, 0, 1, 1);

// GTK's overlay scrollbars repaint the whole window while they fade in and
// out, which would turn every row repaint into a full one. The GUI library
// offers no switch; the toolkit's own is looked up in the loaded toolkit
// (nothing happens under another toolkit).
void NoOverlayScrollbars(void* widget) {
    using TypeFn = unsigned long (*)();
    using IsAFn = int (*)(void*, unsigned long);
    using SetFn = void (*)(void*, int);
    // Looked up by name at run time, so nothing here has to link against the toolkit. A name that
    // is not loaded gives null, and the call below is then skipped.
    const auto type = reinterpret_cast<TypeFn>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
    const auto isA = reinterpret_cast<IsAFn>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    const auto set = reinterpret_cast<SetFn>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
    if (widget && type && isA && set && isA(widget, type())) set(widget, 0);
}

}  // namespace

// All flags start cleared, so the view begins as wholly invalid. Subscribing and measuring wait
// for OnInitialUpdate, because the pure virtual functions they lead to have no override yet while
// this constructor runs.
TextTableView::TextTableView(wxWindow* parent, TableDocument document, TableKind kind)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL),
      doc_(std::move(document)),
      kind_(kind),
      subValid_(256) {
    SetBackgroundColour(*wxWHITE);
    NoOverlayScrollbars(m_widget);
    SetScrollRate(10, 10);
    Bind(wxEVT_PAINT, &TextTableView::OnPaint, this);
    BindPrintCommands(*this, [this] { return this; });
}

// The slot captures this; conn_ is a scoped connection, so the subscription ends with the view.
// Without a document there is no subscription, title or measuring, and the metrics stay 0.
void TextTableView::OnInitialUpdate() {
    if (HasDocument())
        conn_ = doc_.document->Connect(ConnFun{[this](int adS, DocSignal s) { OnSignal(adS, s); }}).conn_;
    SetFrameTitle();
    SetStatusText(L"");
    RefreshFrameMenu();
    ComputeMetricsOnClient();
}

TextTableView::~TextTableView() = default;

DviDocIStd& TextTableView::Document() const {
    DRAVENCO_ASSERT(doc_.document != nullptr, L"View without a document");
    return *doc_.document;
}

const InstrNetOpt& NetOf(const DviDocIStd& document) { return *document.PINOC(); }

// The qualified name reaches the free function; the plain name would find this member instead.
int TextTableView::ColumnX(double p) const { return Dravenco::ColumnX(p, charWidth_); }

// An inch is 254 units, so at 96 dots per inch one unit is 96 / 254, about 0.38 pixel. A fit of
// 0.5 halves everything drawn, text included.
void TextTableView::SetLometric(wxDC& dc, double fit) {
    const wxSize ppi = dc.GetPPI();
    dc.SetMapMode(wxMM_TEXT);
    dc.SetUserScale(ppi.x / 254.0 * fit, ppi.y / 254.0 * fit);
}

void TextTableView::Text(wxDC& dc, int x, int y, const std::wstring& text) const { dc.DrawText(text, x, -y); }

// The context must have been through SetLometric first, since the extents are taken over as table
// units.
void TextTableView::ComputeMetrics(wxDC& dc) {
    if (!HasDocument()) return;
    const TableStyle style = Style();
    FontSelect select(dc, &style.font, style.colour);
    rowPitch_ = RowPitch(TextExtent(dc, L"Xgy").y);
    charWidth_ = TextExtent(dc, L"X").x;
}

void TextTableView::ComputeMetricsOnClient() {
    wxClientDC dc(this);
    SetLometric(dc);
    ComputeMetrics(dc);
}

// Forgets the marker and the expected bands, so the coming paint cannot pass for a paint of single
// rows and goes through RedrawAll.
void TextTableView::InvalidateWhole() {
    markerPending_ = false;
    expectedRows_.Clear();
    Refresh(true);
}

void TextTableView::InvalidateMarker() {
    markerPending_ = true;
    RefreshRect(kMarker, false);
}

bool TextTableView::IsRowValid(const NetAddSad& entry) const {
    return entry.sub_ ? subValid_[entry.add_][entry.sad_] : nodeValid_[entry.add_];
}

// Sets flag 0 too, so WholeValid holds again afterwards.
void TextTableView::SetAllValid() {
    nodeValid_.set();
    for (auto& flags : subValid_) flags.set();
}

void TextTableView::SetFrameTitle() {
    if (!HasDocument()) return;
    frameTitle_ = Translate(TitleToken()) + doc_.title();
    if (wxFrame* frame = HostFrame(this)) frame->SetTitle(frameTitle_);
}

void TextTableView::SetStatusText(const std::wstring& text) {
    statusText_ = text;
    if (wxFrame* frame = HostFrame(this); frame && frame->GetStatusBar()) frame->SetStatusText(text, 0);
}

void TextTableView::RefreshFrameMenu() {
    if (doc_.refreshMenu) doc_.refreshMenu();
}

// The address check comes before any change, so a refused signal leaves flags and texts as they
// were. The status text is built under the network lock but shown after it is released.
void TextTableView::OnSignal(int adS, DocSignal signal) {
    CheckSignalAddress(adS);
    const int add = AddFromAdS(adS), sad = SadFromAdS(adS);
    const SignalAction action = ActionFor(kind_, signal);
    // The status bar first: it repaints at once, and a marker pending by then
    // would be merged into that paint.
    if (ShowsStatusText(action))
        SetStatusText(ReadNet([&](const InstrNet& net) { return StatusTextFor(net, kind_, adS, signal); }));
    if (action == SignalAction::frameTitle || action == SignalAction::language) SetFrameTitle();
    if (action == SignalAction::language) RefreshFrameMenu();
    OnViewSignal(action, add, sad);
}

// Row signals that arrive before the marker is painted add up: each clears its own flag, and one
// marker paint collects them. Actions not listed redraw nothing here.
void TextTableView::OnViewSignal(SignalAction action, int add, int sad) {
    switch (action) {
        case SignalAction::nodeRow:
            nodeValid_[add] = false;
            InvalidateMarker();
            break;
        case SignalAction::subRow:
            subValid_[add][sad] = false;
            InvalidateMarker();
            break;
        case SignalAction::wholeView:
        case SignalAction::language:
            // The status view measures at once; the options view leaves it to
            // the full redraw, which measures because the whole view is invalid.
            if (kind_ == TableKind::status) ComputeMetricsOnClient();
            SetWholeInvalid();
            InvalidateWhole();
            break;
        default: break;
    }
}

// The paint context is created first even when nothing is drawn, because the library requires one
// in each paint handler.
void TextTableView::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxRect box = GetUpdateRegion().GetBox();
    if (markerPending_ && box == kMarker) {
        markerPending_ = false;
        // Single bands are no use once the whole view is invalid, so the marker becomes a full
        // refresh. The serial view goes on to its bands whatever the flag says.
        if (kind_ != TableKind::serial && !WholeValid()) {
            InvalidateWhole();
            return;
        }
        // Used only to convert table units to window pixels with the scroll offset included;
        // nothing is drawn on it.
        wxClientDC client(this);
        DoPrepareDC(client);
        SetLometric(client);
        // A band spans the whole client width: a row's new text may reach
        // past the content width measured before it was drawn.
        const int width = GetClientSize().x;
        for (const auto& [top, bottom] : PendingRowBands()) {
            // Table y grows upwards, so it is negated first. At 96 dots per inch and unscrolled, a
            // band from -200 to -250 covers about pixels 76 to 94.
            const int a = client.LogicalToDeviceY(-top), b = client.LogicalToDeviceY(-bottom);
            const wxRect rows(wxPoint(0, std::min(a, b)), wxPoint(width, std::max(a, b)));
            expectedRows_.Union(rows);
            RefreshRect(rows, true);
        }
        return;
    }
    // The box must lie wholly inside the remembered bands. If two bands with a gap between them
    // arrive as one paint, the box also covers the gap, and the whole table is drawn.
    const bool rowsOnly = !expectedRows_.IsEmpty() && expectedRows_.Contains(box) == wxInRegion;
    expectedRows_.Clear();
    if (!rowsOnly) RedrawAll();
    // Emptied before drawing because DrawTable reports through Drawing() into this same record,
    // which is copied below once complete.
    lastPaint_ = {};
    DoPrepareDC(dc);
    SetLometric(dc);
    DrawTable(dc);
    if (recording_) paints_.push_back(lastPaint_);
}

void TextTableView::SetContentScroll() {
    const wxSize content = ContentSize();
    const wxSize ppi = wxClientDC(this).GetPPI();
    // From tenths of a millimetre to pixels: 2540 units at 96 dots per inch make 960.
    const wxSize pixels(content.x * ppi.x / 254, content.y * ppi.y / 254);
    // The window reports at least its client size as virtual size: compare
    // with what was set, or every paint would ask for another.
    if (scrollSize_ != pixels) SetVirtualSize(scrollSize_ = pixels);
}

std::wstring TextTableView::PrintTitle() const { return Translate(PrintTitleToken()); }

// Gives the page in table units, as wide as the content and in the paper's proportions. Paper of
// 2099 by 2970 units with content 4200 wide gives a height of 5942, and fit then scales by about
// 0.5. Without fit the context keeps its scale. A page width of 0 gives height 0.
wxSize TextTableView::PreparePrintPage(wxDC& dc, bool fit) {
    const wxSize device = dc.GetSize(), ppi = dc.GetPPI();
    const long long pageWidth = device.x * 254LL / ppi.x, pageHeight = device.y * 254LL / ppi.y;
    const wxSize content = ContentSize();
    const long long height = pageWidth > 0 ? pageHeight * content.x / pageWidth : 0;
    if (fit && content.x > 0) SetLometric(dc, static_cast<double>(pageWidth) / content.x);
    return {content.x, static_cast<int>(height)};
}

int TextTableView::LinesPerPage(wxDC& dc) { return Dravenco::LinesPerPage(PreparePrintPage(dc, false).y, LineDivisor()); }

unsigned TextTableView::PageCount(wxDC& dc) { return Dravenco::PageCount(PrintRowCount(), LinesPerPage(dc)); }

// Lines are counted before the scale is set, and the scale is set before anything is drawn. Title
// and footer take 120 units at the top and 110 at the bottom.
bool TextTableView::PrintPage(wxDC& dc, unsigned page, unsigned pages) {
    const int linesPerPage = LinesPerPage(dc);
    const wxSize area = PreparePrintPage(dc, true);
    const int right = area.x;
    int top = 0, bottom = -area.y;
    const TableStyle style = Style();
    {
        FontSelect select(dc, &style.font, style.colour);
        dc.SetPen(wxPen(*wxBLACK, 1));
        Text(dc, 0, -10, PrintTitle());
        // DrawLine takes y downwards, unlike Text, so 120 here is the height that table units call
        // -120.
        dc.DrawLine(0, 120, right, 120);
        top -= 120;
        dc.DrawLine(0, -(bottom + 110), right, -(bottom + 110));
        const std::wstring footer = Translate(CTW_Page) + L" " + std::to_wstring(page) + L" / " + std::to_wstring(pages);
        Text(dc, right - TextExtent(dc, footer).x, bottom + 100, footer);
        bottom += 110;
    }
    // Moves the rows below the title: y 0 now lands 120 units down the page, so DrawPageRows need
    // not know of the title.
    dc.SetLogicalOrigin(0, top);
    // Shares the record with screen painting, so after printing LastPaint() no longer describes
    // the window.
    lastPaint_ = {};
    DrawPageRows(dc, static_cast<int>(page), linesPerPage);
    // Put back so that the next page's title does not start 120 units too low on the same context.
    dc.SetLogicalOrigin(0, 0);
    return true;
}

}  // namespace Dravenco
