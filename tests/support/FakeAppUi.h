#pragma once
// Records the shell's message boxes, beeps and wait cursors, and answers its
// file dialogs, for the life of the object.
#include <string>
#include <vector>

#include "app/AppUi.h"

namespace Dravenco::Testing {

class FakeAppUi final : public AppUi {
public:
    FakeAppUi() : previous_(InstallUi(this)) {}
    ~FakeAppUi() override { InstallUi(previous_); }
    FakeAppUi(const FakeAppUi&) = delete;
    FakeAppUi& operator=(const FakeAppUi&) = delete;

    struct Box {
        std::wstring text, caption;
        BoxIcon icon;
    };

    void MessageBox(const std::wstring& text, const std::wstring& caption, BoxIcon icon) override {
        boxes.push_back({text, caption, icon});
    }
    void Beep(AppBeep beep) override { beeps.push_back(beep); }
    Answer AskYesNoCancel(const std::wstring& text) override {
        questions.push_back(text);
        return answer;
    }
    std::wstring PickFile(bool, const std::wstring&, const std::wstring&) override { return pickedPath; }
    void BeginWait() override { ++waits; }
    void EndWait() override { --waits; }

    std::wstring pickedPath;  // empty: cancelled
    Answer answer = Answer::no;
    std::vector<std::wstring> questions;
    std::vector<Box> boxes;
    std::vector<AppBeep> beeps;
    int waits = 0;

private:
    AppUi* previous_;
};

}  // namespace Dravenco::Testing
