/*
 * Stands in for the user while a test runs: the constructor installs the object as the program's
 * prompts and the destructor puts the earlier ones back. A test sets the answer members first,
 * runs the code, then looks at the recorded lists and counters. Answers are not used up, so the
 * same one serves each question until the test changes it.
 */
#pragma once
// Answers the program's questions to the user from a script and records what
// was asked and shown, for the life of the object.
#include <optional>
#include <string>
#include <vector>

#include "core/UserPrompts.h"

namespace Dravenco::Testing {

class FakePrompts final : public UserPrompts {
public:
    struct NewPassword {
        std::wstring oldPassword, newPassword, confirmation;
    };
    struct FontChoice {
        LogFontW font;
        unsigned long colour = 0;
    };
    struct Box {
        std::wstring text, caption;
        BoxIcon icon;
    };

    // Fakes can nest, provided the inner one is destroyed first, as each restores what it
    // replaced.
    FakePrompts() : previous_(InstallPrompts(this)) {}
    ~FakePrompts() override { InstallPrompts(previous_); }
    // A copy would restore the earlier prompts from its own destructor while the original was
    // still in use.
    FakePrompts(const FakePrompts&) = delete;
    FakePrompts& operator=(const FakePrompts&) = delete;

    void Beep(BeepKind kind) override { beeps.push_back(kind); }
    void MessageBox(const std::wstring& text, const std::wstring& caption, BoxIcon icon) override {
        boxes.push_back({text, caption, icon});
    }
    Answer AskYesNoCancel(const std::wstring& text) override {
        questions.push_back(text);
        return answer;
    }
    std::wstring PickFile(const FilePickRequest& request) override {
        picks.push_back(request);
        return pickedPath;
    }
    bool AskPassword(std::wstring& typed) override {
        ++passwordDialogs;
        // A cancelled dialog is still counted, and leaves the caller's string as it was.
        if (!typedPassword) return false;
        typed = *typedPassword;
        return true;
    }
    bool AskNewPassword(std::wstring& oldPassword, std::wstring& newPassword, std::wstring& confirmation) override {
        ++passwordDialogs;
        if (!typedNewPassword) return false;
        oldPassword = typedNewPassword->oldPassword;
        newPassword = typedNewPassword->newPassword;
        confirmation = typedNewPassword->confirmation;
        return true;
    }
    bool PickFont(LogFontW& font, unsigned long& colour) override {
        // Recorded before the choice below overwrites the caller's font and colour.
        fontsOffered.push_back({font, colour});
        if (!chosenFont) return false;
        font = chosenFont->font;
        colour = chosenFont->colour;
        return true;
    }
    void BeginWait() override { ++waits; }
    void EndWait() override { --waits; }

    // The answers; an empty path or no password is a cancelled dialog.
    std::wstring pickedPath;
    // An empty string here is a password confirmed empty, which differs from no value.
    std::optional<std::wstring> typedPassword;
    std::optional<NewPassword> typedNewPassword;
    Answer answer = Answer::no;
    std::optional<FontChoice> chosenFont;  // none: the font dialog is cancelled

    std::vector<BeepKind> beeps;
    std::vector<Box> boxes;
    std::vector<std::wstring> questions;
    std::vector<FilePickRequest> picks;
    std::vector<FontChoice> fontsOffered;  // what each font dialog started from
    int passwordDialogs = 0;
    // Waits begun and not yet ended: 0 once each BeginWait has met its EndWait.
    int waits = 0;

private:
    UserPrompts* previous_;
};

}  // namespace Dravenco::Testing
