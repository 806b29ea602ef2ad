/*
 * Shows a plot region in a wxWidgets window and passes mouse and key input to an exchangeable
 * event object. Painting runs from OnPaint through OnDraw to DrawRegion, which hands the region to
 * DrawPlot. Before a mouse handler is called, Locate stores the region under the pointer in the
 * event object, so the handler finds it there.
 */
#include "platform/plot/PlotCanvas.h"

#include <wx/dcbuffer.h>

#include "platform/plot/PlotDraw.h"

namespace Dravenco {

// The defaults ignore all input, so a derived event overrides just what it needs.
void PlotEvent::OnMouseMove(int, wxPoint) {}
bool PlotEvent::OnMouseWheel(int, short, wxPoint) { return false; }
void PlotEvent::OnKeyDown(unsigned, unsigned, unsigned) {}
bool PlotEvent::ExchangeBusy(bool) { return false; }

PlotCanvas::PlotCanvas(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE) {
    // wxAutoBufferedPaintDC requires this style; OnDraw then has to clear the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &PlotCanvas::OnPaint, this);
    Bind(wxEVT_MOTION, &PlotCanvas::OnMouse, this);
    Bind(wxEVT_LEFT_DOWN, &PlotCanvas::OnMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &PlotCanvas::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &PlotCanvas::OnKey, this);
    Bind(wxEVT_SIZE, &PlotCanvas::OnSize, this);
}

PlotCanvas::~PlotCanvas() = default;

// The event's region was looked up in the old plot, so it is cleared until the next mouse event
// locates one in the new plot. No repaint is requested here; SetDirty does that.
void PlotCanvas::SetRegion(std::shared_ptr<PlotRegion> region) {
    region_ = std::move(region);
    if (event_) event_->region_ = nullptr;
}

void PlotCanvas::DestroyRegion() { SetRegion(nullptr); }

void PlotCanvas::SetEvent(std::shared_ptr<PlotEvent> event) {
    event_ = std::move(event);
    if (event_) event_->parent_ = this;
}

void PlotCanvas::SetDirty() { Refresh(false); }

// Compares with the size recorded at the end of the last paint, so it stays true from a resize
// until the repaint.
bool PlotCanvas::IsResizeNeeded() const { return GetClientSize() != drawnSize_; }

void PlotCanvas::DrawRegion(wxDC& dc, PlotRect rect) {
    if (!region_) return;
    wxGraphicsContext* gc = wxGraphicsContext::CreateFromUnknownDC(dc);
    if (!gc) return;
    // The caller owns the context that CreateFromUnknownDC returns; it is released when drawing
    // ends.
    std::unique_ptr<wxGraphicsContext> owned(gc);
    DrawPlot(*gc, *region_, rect);
}

void PlotCanvas::OnDraw(wxDC& dc) {
    const wxSize size = GetClientSize();
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    DrawRegion(dc, {0, 0, size.x, size.y});
}

void PlotCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    OnDraw(dc);
    drawnSize_ = GetClientSize();
}

// Without a region the event gets null, so handlers must allow for that.
void PlotCanvas::Locate(wxPoint point) {
    if (event_) event_->region_ = region_ ? region_->RegionAt(point.x, point.y) : nullptr;
}

void PlotCanvas::OnMouse(wxMouseEvent& event) {
    // Skipping lets the default handling of the mouse event go on as well.
    event.Skip();
    if (!event_) return;
    const wxPoint point = event.GetPosition();
    // Events may replace the event object: hold it while it runs.
    const std::shared_ptr<PlotEvent> handler = event_;
    if (event.GetEventType() == wxEVT_LEFT_DOWN) {
        handler->leftLastPos_ = point;
        // Takes the keyboard focus so that later keys reach this window.
        SetFocus();
        return Locate(point);
    }
    Locate(point);
    if (event.GetEventType() == wxEVT_MOTION) return handler->OnMouseMove(0, point);
    const int delta = event.GetWheelRotation();
    // The rotation is clamped to what a short holds: 40000 becomes 32767 instead of wrapping to a
    // negative turn.
    handler->OnMouseWheel(0, static_cast<short>(std::clamp(delta, -32768, 32767)), point);
}

void PlotCanvas::OnKey(wxKeyEvent& event) { OnPlotKey(event); }

// With no event object the key is passed on by Skip; with one it is consumed here. The local
// pointer keeps the handler alive if it replaces itself.
void PlotCanvas::OnPlotKey(wxKeyEvent& event) {
    if (!event_) return event.Skip();
    const std::shared_ptr<PlotEvent> handler = event_;
    handler->OnKeyDown(static_cast<unsigned>(event.GetKeyCode()), 1, 0);
}

void PlotCanvas::OnSize(wxSizeEvent& event) {
    event.Skip();
    Refresh(false);
}

}  // namespace Dravenco
