#pragma once
// The mouse and keys of a graph: a read-out of the nearest sample of every
// row in the status bar, zooming the time axis in whole samples with plus,
// minus and the wheel, all samples again with 0.
#include <string>

#include "platform/plot/PlotCanvas.h"

namespace Dravenco {

class GphView;

// The keys as the handler takes them.
inline constexpr unsigned keyShowAll = 0x30;  // '0'
inline constexpr unsigned keyPlus = 0xBB;
inline constexpr unsigned keyMinus = 0xBD;
inline constexpr int wheelNotch = 120;

class GphEvent : public PlotEvent {
public:
    void OnMouseMove(int flags, wxPoint point) override;
    bool OnMouseWheel(int flags, short delta, wxPoint point) override;
    void OnKeyDown(unsigned character, unsigned repeatCount, unsigned flags) override;
    bool ExchangeBusy(bool value) override;

    // "(x,y)(Ts,nr.i,v)(date,label=value,...)" for the point, or empty.
    std::wstring ReadOut(int x, int y) const;
    // Above 1 narrows the window about the last left press, below 1 widens it about its middle.
    void ZoomByFactor(double factor);
    void ShowAllSamples();
    long PixelToX(int x, int y) const;

private:
    GphView* Graph() const;
};

// 2^(-1/4): one step of the minus key or one wheel notch.
double ZoomUnit();

}  // namespace Dravenco
