#include "app/Splash.h"

#include <chrono>
#include <memory>
#include <thread>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/splash.h>
#include <wx/timer.h>

#include "app/CommandLine.h"

namespace Dravenco {
namespace {

// Closes itself on its timer once the main window exists, checking again
// every 100 ms until then.
class SplashWnd : public wxSplashScreen {
public:
    SplashWnd(const wxBitmap& picture)
        : wxSplashScreen(picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_NO_TIMEOUT, 0, nullptr, wxID_ANY,
                         wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP),
          timer_(this) {
        Bind(wxEVT_TIMER, &SplashWnd::OnTimer, this);
        Bind(wxEVT_DESTROY, [](wxWindowDestroyEvent& event) {
            if (wxWindow* main = wxTheApp->GetTopWindow(); main && main->IsShown()) main->Raise();
            event.Skip();
        });
        timer_.StartOnce(kSplashMilliseconds);
        Update();
    }

private:
    void OnTimer(wxTimerEvent&) {
        wxWindow* main = wxTheApp->GetTopWindow();
        if (main && main != this && main->IsShown())
            Close(true);
        else
            timer_.StartOnce(100);
    }

    wxTimer timer_;
};

}  // namespace

wxBitmap SplashPicture() {
    wxBitmap picture(496, 142, 24);
    wxMemoryDC dc(picture);
    dc.GradientFillLinear(wxRect(0, 0, 496, 142), wxColour(0x0b, 0x2a, 0x4a), wxColour(0x1f, 0x6f, 0x8b), wxEAST);
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(wxFont(wxFontInfo(26).Family(wxFONTFAMILY_SWISS).Bold()));
    dc.DrawText("Kaltano Monitor", 24, 34);
    dc.SetTextForeground(wxColour(0xcf, 0xe8, 0xf3));
    dc.SetFont(wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS)));
    dc.DrawText(L"Cold rooms, meters and their line  \u2022  x571m 4.13.23", 26, 92);
    dc.SelectObject(wxNullBitmap);
    return picture;
}

void StartSplash(const std::vector<std::wstring>& arguments) {
    if (CommandLineInfoEx::Parse(arguments).HasOption(L"nologo")) return;
    auto* splash = new SplashWnd(SplashPicture());
    // Painted before the window thread goes off loading the tables: the
    // display maps a new window when it gets to it, so a few rounds of events
    // may all come before its first paint (and the picture stays black).
    auto painted = std::make_shared<bool>(false);
    splash->GetSplashWindow()->Bind(wxEVT_PAINT, [painted](wxPaintEvent& event) {
        *painted = true;
        event.Skip();
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (wxTheApp && !*painted && std::chrono::steady_clock::now() < deadline) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    splash->Update();
}

}  // namespace Dravenco
