#include "app/Termination.h"

#include <algorithm>
#include <csignal>
#include <vector>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>

#include "app/CommandIds.h"
#include "app/MainFrame.h"

namespace Dravenco {
namespace {

// The dialogs in their modal loops, innermost last; while the program ends,
// a dialog asked for returns Cancel without showing.
class ModalDialogs final : public wxModalDialogHook {
public:
    void EndAll() {
        ending_ = true;
        for (auto dialog = shown_.rbegin(); dialog != shown_.rend(); ++dialog) End(**dialog);
        if (shown_.empty()) ExitFromMainLoop();
    }

private:
    int Enter(wxDialog* dialog) override {
        if (ending_) return wxID_CANCEL;
        shown_.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        shown_.erase(std::remove(shown_.begin(), shown_.end(), dialog), shown_.end());
        if (ending_ && shown_.empty()) ExitFromMainLoop();
    }

    // The toolkit's own message boxes run a loop of their own, which only a
    // response ends.
    static void End(wxDialog& dialog) {
        if (dialog.IsModal()) return dialog.EndModal(wxID_CANCEL);
        if (GtkWidget* widget = dialog.GetHandle(); widget && GTK_IS_DIALOG(widget))
            gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_DELETE_EVENT);
    }

    // Once the callers of the ended dialogs have returned; Exit then asks what
    // it asks (saving a changed document) as it does from the menu.
    void ExitFromMainLoop() {
        if (!wxTheApp || exitQueued_) return;
        exitQueued_ = true;
        wxTheApp->CallAfter([this] {
            ending_ = exitQueued_ = false;
            if (MainFrame* frame = TheMainFrame()) {
                wxCommandEvent exit(wxEVT_MENU, Cmd::WxId(Cmd::AppExit));
                exit.SetEventObject(frame);
                frame->ProcessWindowEvent(exit);
            }
        });
    }

    std::vector<wxDialog*> shown_;
    bool ending_ = false;
    bool exitQueued_ = false;
};

ModalDialogs& Dialogs() {
    static ModalDialogs* dialogs = [] {
        auto* made = new ModalDialogs;
        made->Register();
        return made;
    }();
    return *dialogs;
}

// The toolkit's handler records the signal and wakes the main loop through a
// pipe; this runs later, on the window thread.
void OnTerminate(int) { EndAsRequested(); }

}  // namespace

void InstallSignalDispositions() {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    Dialogs();
    if (wxTheApp) wxTheApp->SetSignalHandler(SIGTERM, OnTerminate);
}

void EndAsRequested() { Dialogs().EndAll(); }

}  // namespace Dravenco
