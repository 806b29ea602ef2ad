#pragma once
// The fake prompts of a test, with every message box also shown on the
// display through the program's own prompts and kept as a picture named
// <name>-<count>, so that a person can look at what the operator sees.
#include <string>

#include "app/WxUi.h"
#include "tests/app/gui/BoxPictures.h"
#include "tests/support/FakePrompts.h"

namespace Dravenco::Testing {

class ScreenPrompts final : public UserPrompts {
public:
    ScreenPrompts(FakePrompts& fake, std::string name) : fake_(fake), name_(std::move(name)), previous_(InstallPrompts(this)) {}
    ~ScreenPrompts() override { InstallPrompts(previous_); }
    ScreenPrompts(const ScreenPrompts&) = delete;
    ScreenPrompts& operator=(const ScreenPrompts&) = delete;

    void MessageBox(const std::wstring& text, const std::wstring& caption, BoxIcon icon) override {
        fake_.MessageBox(text, caption, icon);
        KeepPictureOfNextBox(name_ + "-" + std::to_string(fake_.boxes.size()));
        WxPrompts().MessageBox(text, caption, icon);
    }
    void Beep(BeepKind kind) override { fake_.Beep(kind); }
    Answer AskYesNoCancel(const std::wstring& text) override { return fake_.AskYesNoCancel(text); }
    std::wstring PickFile(const FilePickRequest& request) override { return fake_.PickFile(request); }
    bool AskPassword(std::wstring& typed) override { return fake_.AskPassword(typed); }
    bool AskNewPassword(std::wstring& oldPassword, std::wstring& newPassword, std::wstring& confirmation) override {
        return fake_.AskNewPassword(oldPassword, newPassword, confirmation);
    }
    bool PickFont(LogFontW& font, unsigned long& colour) override { return fake_.PickFont(font, colour); }
    void BeginWait() override { fake_.BeginWait(); }
    void EndWait() override { fake_.EndWait(); }

private:
    FakePrompts& fake_;
    std::string name_;
    UserPrompts* previous_;
};

}  // namespace Dravenco::Testing
