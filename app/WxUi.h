#pragma once
// The program's questions to the user on the screen: message boxes, beeps,
// file and password dialogs and the wait cursor.
#include "core/UserPrompts.h"

namespace Dravenco {

class WxPrompts final : public UserPrompts {
public:
    void Beep(BeepKind kind) override;
    void MessageBox(const std::wstring& text, const std::wstring& caption, BoxIcon icon) override;
    Answer AskYesNoCancel(const std::wstring& text) override;
    std::wstring PickFile(const FilePickRequest& request) override;
    bool AskPassword(std::wstring& typed) override;
    bool AskNewPassword(std::wstring& oldPassword, std::wstring& newPassword, std::wstring& confirmation) override;
    bool PickFont(LogFontW& font, unsigned long& colour) override;
    void BeginWait() override;
    void EndWait() override;
};

// The standard file dialog without filters: 0 save (asks before overwriting),
// 1 open (the file must exist). The initial text is folder + name, or empty
// when the folder is. Empty when cancelled.
std::wstring FileDialogPick(const std::wstring& folder, const std::wstring& name, int mode);

}  // namespace Dravenco
