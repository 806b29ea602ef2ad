/*
 * Saves PNG pictures of a single wxWidgets window or of the whole X screen and returns the path of
 * the file. Both ways share one folder and name the file after the caller's text, so a repeated
 * name replaces the earlier picture.
 */
#pragma once
// Pictures of the display for a person to look at, kept in the build tree
// (the test's folder) or in $X571M_SCREENSHOT_DIR when set.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/image.h>

#include "tests/support/Screenshot.h"

namespace Dravenco::Testing {

// Without the variable the folder lies under the current directory, so it depends on where the
// test is run.
inline std::filesystem::path ScreenshotFolder() {
    const char* chosen = std::getenv("X571M_SCREENSHOT_DIR");
    const std::filesystem::path folder = chosen ? chosen : std::filesystem::current_path() / "screenshots";
    std::filesystem::create_directories(folder);
    return folder;
}

inline std::filesystem::path KeepScreenshot(wxWindow& window, const std::string& name) {
    // SaveFile needs a registered PNG handler; wxImage takes ownership of it, and the lookup
    // prevents a second one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    const auto file = ScreenshotFolder() / (name + ".png");
    WindowPixels(window).SaveFile(file.string(), wxBITMAP_TYPE_PNG);
    return file;
}

// The whole screen, with every program's windows on it.
inline std::filesystem::path KeepScreenScreenshot(const std::string& name) {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    // An empty path tells the caller that no picture was taken.
    if (!display) return {};
    const int screen = DefaultScreen(display.get());
    const int width = DisplayWidth(display.get(), screen), height = DisplayHeight(display.get(), screen);
    XImage* pixels = XGetImage(display.get(), DefaultRootWindow(display.get()), 0, 0, static_cast<unsigned>(width),
                               static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!pixels) return {};
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The masks say which bits of a pixel hold each colour, since that layout differs
            // between displays.
            const unsigned long pixel = XGetPixel(pixels, x, y);
            image.SetRGB(x, y, Channel(pixel, pixels->red_mask), Channel(pixel, pixels->green_mask),
                         Channel(pixel, pixels->blue_mask));
        }
    XDestroyImage(pixels);
    const auto file = ScreenshotFolder() / (name + ".png");
    image.SaveFile(file.string(), wxBITMAP_TYPE_PNG);
    return file;
}

}  // namespace Dravenco::Testing
