#pragma once
// The picture shown while the program starts, in the middle of the screen. It
// stays at least its time, and beyond it until the main window exists; the
// switch "nologo" (exactly so written) suppresses it.
#include <string>
#include <vector>

#include <wx/bitmap.h>

namespace Dravenco {

inline constexpr int kSplashMilliseconds = 2000;

// Returns at once; the splash closes itself.
void StartSplash(const std::vector<std::wstring>& arguments);
// 496 x 142 pixels, also shown by the About dialog.
wxBitmap SplashPicture();

}  // namespace Dravenco
