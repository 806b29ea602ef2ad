#pragma once
// Pictures of real windows for a person to look at: when X571M_SCREENSHOT_DIR
// is set, a GUI test saves what a window shows on the display as a PNG there.
#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/window.h>

namespace Dravenco::Testing {

// What the display shows inside the window's rectangle; pending drawing is
// done first.
inline wxImage WindowPixels(wxWindow& window) {
    window.Update();
    for (int i = 0; i < 20; ++i) wxTheApp->Yield(true);
    const wxRect area = window.GetScreenRect();
    wxBitmap bitmap(area.width, area.height);
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

inline void SaveScreenshot(wxWindow& window, const std::string& name) {
    const char* folder = std::getenv("X571M_SCREENSHOT_DIR");
    if (!folder) return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    WindowPixels(window).SaveFile(std::string(folder) + "/" + name + ".png", wxBITMAP_TYPE_PNG);
}

}  // namespace Dravenco::Testing
