#pragma once
// Pictures of real windows: what the display shows inside a window's
// rectangle, read from the X server (the toolkit's own screen context keeps
// what it read first). When X571M_SCREENSHOT_DIR is set, a GUI test saves
// pictures there as PNG files for a person to look at. Link X11.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdlib>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/window.h>

namespace Dravenco::Testing {

inline unsigned char Channel(unsigned long pixel, unsigned long mask) {
    return static_cast<unsigned char>((pixel & mask) >> std::countr_zero(mask));
}

// Pending drawing is done first.
inline wxImage WindowPixels(wxWindow& window) {
    window.Update();
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    const wxRect area = window.GetScreenRect();
    wxImage image(area.width, area.height);
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display) return image;
    XImage* pixels = XGetImage(display.get(), DefaultRootWindow(display.get()), area.x, area.y,
                               static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes,
                               ZPixmap);
    if (!pixels) return image;
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(pixels, x, y);
            image.SetRGB(x, y, Channel(pixel, pixels->red_mask), Channel(pixel, pixels->green_mask),
                         Channel(pixel, pixels->blue_mask));
        }
    XDestroyImage(pixels);
    return image;
}

inline void SaveScreenshot(wxWindow& window, const std::string& name) {
    const char* folder = std::getenv("X571M_SCREENSHOT_DIR");
    if (!folder) return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    WindowPixels(window).SaveFile(std::string(folder) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

}  // namespace Dravenco::Testing
