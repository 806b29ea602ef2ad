#pragma once
// Answers the next modal dialog the program shows (one the test cannot reach
// from where it runs, such as the print dialogs): a picture of it, a look at
// it, then the button.
#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include "tests/app/gui/ScreenPicture.h"

namespace Dravenco::Testing {

inline void AnswerNextDialog(int button, const std::string& picture, bool& seen,
                             std::function<void(wxDialog&)> look = {}) {
    auto* timer = new wxTimer;
    timer->Bind(wxEVT_TIMER, [timer, button, picture, &seen, look](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = wxDynamicCast(window, wxDialog);
            if (!dialog || !dialog->IsModal()) continue;
            timer->Stop();
            seen = true;
            KeepScreenshot(*dialog, picture);
            if (look) look(*dialog);
            // What OK takes from the controls, without the file dialog that
            // "Print to file" would open next.
            if (button == wxID_OK) dialog->TransferDataFromWindow();
            dialog->EndModal(button);
            wxTheApp->CallAfter([timer] { delete timer; });
            return;
        }
    });
    timer->Start(200);
}

}  // namespace Dravenco::Testing
