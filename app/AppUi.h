#pragma once
// What the application shell shows and sounds besides its windows: message
// boxes, beeps and the wait cursor. The program installs the one over
// wxWidgets; tests install a fake and drive start-up and the document's
// lifecycle without a display.
#include <string>

namespace Dravenco {

enum class BoxIcon { none, stop };
// The system sounds of the program: the default beep, information, error.
enum class AppBeep { simple, information, error };
enum class Answer { yes, no, cancel };

class AppUi {
public:
    virtual ~AppUi() = default;
    // An empty caption means the application's name.
    virtual void MessageBox(const std::wstring& text, const std::wstring& caption, BoxIcon icon) = 0;
    virtual void Beep(AppBeep beep) = 0;
    virtual Answer AskYesNoCancel(const std::wstring& text) = 0;
    // The file dialog for opening or saving (asking before overwriting), with
    // "description|*.ext|..." filters; empty when cancelled.
    virtual std::wstring PickFile(bool save, const std::wstring& proposed, const std::wstring& filters) = 0;
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
};

AppUi& TheUi();
// Returns the one installed before (null for the silent default).
AppUi* InstallUi(AppUi* ui);

// The wait cursor for the life of the object.
class WaitCursor {
public:
    WaitCursor() { TheUi().BeginWait(); }
    ~WaitCursor() { TheUi().EndWait(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace Dravenco
