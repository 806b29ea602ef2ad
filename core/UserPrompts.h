#pragma once
// What the program asks of the user and shows besides its windows: sounds,
// message boxes, yes/no questions, file, password and font dialogs and the
// wait cursor. The GUI installs the one over its toolkit once at start-up; tests
// install a fake; without either, nothing shows and every question is
// answered "cancel".
#include <string>

#include "core/LogFontW.h"

namespace Dravenco {

// The system sounds: the default beep, exclamation, information (asterisk) and
// error (hand).
enum class BeepKind { simple, warning, asterisk, hand };
enum class BoxIcon { none, stop };
enum class Answer { yes, no, cancel };

struct FilePickRequest {
    bool save = false;         // ask before overwriting; the folder must exist
    std::wstring initialName;  // the proposed path, with the extension already added
    std::wstring filters;      // "description|*.ext|...", as ExtensionFilter makes for one extension
};

// The filter that shows the files of one extension (given without the dot).
std::wstring ExtensionFilter(const std::wstring& extension);

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    virtual void Beep(BeepKind kind) = 0;
    // An empty caption means the application's name.
    virtual void MessageBox(const std::wstring& text, const std::wstring& caption = L"", BoxIcon icon = BoxIcon::none) = 0;
    virtual Answer AskYesNoCancel(const std::wstring& text) = 0;
    // The chosen path; empty when the user cancelled.
    virtual std::wstring PickFile(const FilePickRequest& request) = 0;
    // False when the user cancelled.
    virtual bool AskPassword(std::wstring& typed) = 0;
    virtual bool AskNewPassword(std::wstring& oldPassword, std::wstring& newPassword, std::wstring& confirmation) = 0;
    // The font dialog with the screen fonts and the effects (colour,
    // underline, strike-out), starting from the given font and colour (a
    // COLORREF); both are replaced only on OK.
    virtual bool PickFont(LogFontW& font, unsigned long& colour) = 0;
    virtual void BeginWait() = 0;
    virtual void EndWait() = 0;
};

UserPrompts& Prompts();
// Returns the one installed before; null puts back the one that cancels.
UserPrompts* InstallPrompts(UserPrompts* prompts);

// The wait cursor for the life of the object.
class WaitCursor {
public:
    WaitCursor() { Prompts().BeginWait(); }
    ~WaitCursor() { Prompts().EndWait(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace Dravenco
