#pragma once
// Message boxes shown on the display as the program shows them (the
// toolkit's own box), each kept as a picture of the whole screen for a person
// to look at, then closed with Enter as the operator closes it. For the tests
// that check a message's words through a fake and want to see it too.
#include <chrono>
#include <string>
#include <thread>

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include "tests/app/gui/ScreenPicture.h"

namespace Dravenco::Testing {

// Call just before a box opens: once it is up (the toolkit runs the calls
// after from inside the box's own loop) the screen is kept and Enter closes it.
inline void KeepPictureOfNextBox(const std::string& picture) {
    wxTheApp->CallAfter([picture] {
        for (int round = 0; round < 20; ++round) {
            wxTheApp->Yield(true);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        KeepScreenScreenshot(picture);
        wxUIActionSimulator().Char(WXK_RETURN);
    });
}

// The box's answer.
inline int ShowBoxAndKeepPicture(wxWindow* parent, const std::wstring& text, const std::wstring& caption, long style,
                                 const std::string& picture) {
    KeepPictureOfNextBox(picture);
    return wxMessageBox(text, caption, style, parent);
}

}  // namespace Dravenco::Testing
