#pragma once
// The window of a plot: holds one plot region and one event object, draws
// the region on paint (through a virtual step a view may wrap), redraws after
// SetDirty, and hands the mouse moves, wheel turns and key presses of the
// plot to the event object.
#include <memory>

#include <wx/dc.h>
#include <wx/window.h>

#include "platform/plot/PlotModel.h"

namespace Dravenco {

class PlotCanvas;

// What a plot answers with for mouse and keys; the base does nothing.
class PlotEvent {
public:
    virtual ~PlotEvent() = default;
    virtual void OnMouseMove(int flags, wxPoint point);
    virtual bool OnMouseWheel(int flags, short delta, wxPoint point);
    // A key as the view translated it, and how often it repeated.
    virtual void OnKeyDown(unsigned character, unsigned repeatCount, unsigned flags);
    // A re-entrancy guard the handlers share with their view: sets it, gives
    // the previous value. The base has none.
    virtual bool ExchangeBusy(bool value);

    PlotCanvas* GetParent() const { return parent_; }
    // The region under the mouse at the last event, or null.
    PlotRegion* GetRegion() const { return region_; }
    wxPoint GetLeftLastPos() const { return leftLastPos_; }

private:
    friend class PlotCanvas;
    PlotCanvas* parent_ = nullptr;
    PlotRegion* region_ = nullptr;
    wxPoint leftLastPos_;
};

class PlotCanvas : public wxWindow {
public:
    PlotCanvas(wxWindow* parent, wxWindowID id = wxID_ANY);
    ~PlotCanvas() override;

    void SetRegion(std::shared_ptr<PlotRegion> region);
    const std::shared_ptr<PlotRegion>& GetRegion() const { return region_; }
    void DestroyRegion();
    void SetEvent(std::shared_ptr<PlotEvent> event);
    const std::shared_ptr<PlotEvent>& GetEvent() const { return event_; }

    // The plot changed: it is drawn again at the next paint.
    void SetDirty();
    // The window's size differs from the one the plot was last drawn for.
    bool IsResizeNeeded() const;

    // Draws the region into the context's whole area: the paint's step,
    // a bitmap's or a printer page's.
    void DrawRegion(wxDC& dc, PlotRect rect);

protected:
    // The paint's drawing; the base draws the region.
    virtual void OnDraw(wxDC& dc);
    // The key of a key press as the event object takes it; the base hands on
    // the key code.
    virtual void OnPlotKey(wxKeyEvent& event);

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void Locate(wxPoint point);

    std::shared_ptr<PlotRegion> region_;
    std::shared_ptr<PlotEvent> event_;
    wxSize drawnSize_;
};

}  // namespace Dravenco
