#pragma once
// The shell's messages, sounds, file dialogs and wait cursor on the screen.
#include "app/AppUi.h"

namespace Dravenco {

class WxUi final : public AppUi {
public:
    void MessageBox(const std::wstring& text, const std::wstring& caption, BoxIcon icon) override;
    void Beep(AppBeep beep) override;
    std::wstring PickFile(bool save, const std::wstring& proposed, const std::wstring& filters) override;
    void BeginWait() override;
    void EndWait() override;
};

// The standard file dialog without filters: 0 save (asks before overwriting),
// 1 open (the file must exist). The initial text is folder + name, or empty
// when the folder is. Empty when cancelled.
std::wstring FileDialogPick(const std::wstring& folder, const std::wstring& name, int mode);

}  // namespace Dravenco
