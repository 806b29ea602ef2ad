#pragma once
// What the engine asks of the user through the windows: sounds, message boxes,
// file dialogs and password dialogs. The GUI installs the real one; tests
// install a fake; without either, every question is answered "cancel".
#include <string>

namespace Dravenco {

enum class BeepKind { warning, asterisk, hand };

struct FilePickRequest {
    bool save = false;         // ask before overwriting; the folder must exist
    std::wstring initialName;  // with the extension already added
    std::wstring extension;    // without the dot
};

class UserPrompts {
public:
    virtual ~UserPrompts() = default;
    virtual void Beep(BeepKind kind) = 0;
    virtual void MessageBox(const std::wstring& text) = 0;
    // The chosen path; empty when the user cancelled.
    virtual std::wstring PickFile(const FilePickRequest& request) = 0;
    // False when the user cancelled.
    virtual bool AskPassword(std::wstring& typed) = 0;
    virtual bool AskNewPassword(std::wstring& oldPassword, std::wstring& newPassword, std::wstring& confirmation) = 0;
};

UserPrompts& Prompts();
// Returns the one installed before; null puts back the one that cancels.
UserPrompts* InstallPrompts(UserPrompts* prompts);

}  // namespace Dravenco
