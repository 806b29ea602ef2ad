/*
 * Holds the one UserPrompts object that the program asks, starting with one that shows nothing and
 * cancels every question. InstallPrompts swaps the pointer atomically and Prompts follows it.
 */
#include "core/UserPrompts.h"

#include <atomic>

namespace Dravenco {
namespace {

class CancellingPrompts final : public UserPrompts {
public:
    void Beep(BeepKind) override {}
    void MessageBox(const std::wstring&, const std::wstring&, BoxIcon) override {}
    Answer AskYesNoCancel(const std::wstring&) override { return Answer::cancel; }
    std::wstring PickFile(const FilePickRequest&) override { return {}; }
    bool AskPassword(std::wstring&) override { return false; }
    bool AskNewPassword(std::wstring&, std::wstring&, std::wstring&) override { return false; }
    bool PickFont(LogFontW&, unsigned long&) override { return false; }
    void BeginWait() override {}
    void EndWait() override {}
};

CancellingPrompts cancelling;
std::atomic<UserPrompts*> installed{&cancelling};

}  // namespace

std::wstring ExtensionFilter(const std::wstring& extension) {
    return L"*." + extension + L"|*." + extension;
}

UserPrompts& Prompts() { return *installed.load(); }

UserPrompts* InstallPrompts(UserPrompts* prompts) {
    // Null becomes the cancelling object, so Prompts can dereference without a check. Only the
    // pointer is kept: the caller's object must outlive its installation.
    UserPrompts* previous = installed.exchange(prompts ? prompts : &cancelling);
    // Null stands for the cancelling object, so handing the result back to InstallPrompts restores
    // the earlier state.
    return previous == &cancelling ? nullptr : previous;
}

}  // namespace Dravenco
