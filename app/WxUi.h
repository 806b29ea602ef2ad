#pragma once
// The shell's messages, sounds, file dialogs and wait cursor on the screen.
#include "app/AppUi.h"
#include "core/UserPrompts.h"

namespace Dravenco {

class WxUi final : public AppUi {
public:
    void MessageBox(const std::wstring& text, const std::wstring& caption, BoxIcon icon) override;
    void Beep(AppBeep beep) override;
    Answer AskYesNoCancel(const std::wstring& text) override;
    std::wstring PickFile(bool save, const std::wstring& proposed, const std::wstring& filters) override;
    void BeginWait() override;
    void EndWait() override;
};

// The engine's questions to the user: password dialogs, its beeps, boxes and
// file dialogs.
class WxPrompts final : public UserPrompts {
public:
    void Beep(BeepKind kind) override;
    void MessageBox(const std::wstring& text) override;
    std::wstring PickFile(const FilePickRequest& request) override;
    bool AskPassword(std::wstring& typed) override;
    bool AskNewPassword(std::wstring& oldPassword, std::wstring& newPassword, std::wstring& confirmation) override;
};

// The standard file dialog without filters: 0 save (asks before overwriting),
// 1 open (the file must exist). The initial text is folder + name, or empty
// when the folder is. Empty when cancelled.
std::wstring FileDialogPick(const std::wstring& folder, const std::wstring& name, int mode);

}  // namespace Dravenco
