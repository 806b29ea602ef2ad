/*
 * Tests the password functions: the reversible scrambling of old files, the choice of its version,
 * the salted hashes and the dialogs that ask for or change a password. FakePrompts plays the user,
 * handing over typed texts and recording dialogs and beeps. The scramble key is shared by the
 * whole program, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include "document/DviDocIStd.h"
#include "document/HeadlessDoc.h"
#include "document/Passwords.h"
#include "core/Dictionary.h"
#include "core/Utf8WStreamBuf.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"

namespace Dravenco {
namespace {

using Beeps = std::vector<BeepKind>;

TEST(PasswordScrambling, IsItsOwnInverseAndNeverTouchesAZeroLowByte) {
    const PassScrambleKey key = GetPassScrambleKey();
    std::wstring keyBytes;  // characters whose low byte is the key at their position
    // The key moves on by step for each position and wraps at one byte. With start 0x11 and step
    // 0x07, position 2 has 0x1F and gives the character 0x411F.
    for (unsigned i = 0; i < 8; ++i) keyBytes += static_cast<wchar_t>(0x4100 | ((key.start + key.step * i) & 0xFF));
    for (const std::wstring& text : {std::wstring(), std::wstring(L"a"), std::wstring(L"geheim"),
                                     std::wstring(L"\u0100\u0200x\u0100"), std::wstring(L"K\u00fchl\u20ac\U0001F600"),
                                     keyBytes}) {
        const std::wstring scrambled = ScramblePass(text, 2);
        EXPECT_EQ(UnscramblePass(scrambled, 2), text);
        ASSERT_EQ(scrambled.size(), text.size());
        const bool keyed = text == keyBytes;
        for (size_t i = 0; i < text.size(); ++i) {
            // A character with a zero low byte is left alone, and so is one whose low byte equals
            // the key. Were the latter turned into a zero low byte, unscrambling would skip it and
            // the text would be lost.
            if ((text[i] & 0xFF) == 0 || keyed)
                EXPECT_EQ(scrambled[i], text[i]);
            else
                EXPECT_NE(scrambled[i] & 0xFF, 0);
            EXPECT_EQ(scrambled[i] & ~0xFF, text[i] & ~0xFF);
        }
        // Version 1 leaves the text as it is, in both directions.
        EXPECT_EQ(ScramblePass(text, 1), text);
        EXPECT_EQ(UnscramblePass(text, 1), text);
    }
    // The loop above would also pass if version 2 changed nothing; this line rules that out.
    EXPECT_NE(ScramblePass(L"geheim", 2), L"geheim");
    EXPECT_EQ(ScramblePass(L"\u0100", 2), L"\u0100");
    EXPECT_THROW(ScramblePass(L"x", 0), BadPassVersion);
    EXPECT_THROW(UnscramblePass(L"x", 3), BadPassVersion);
}

TEST(PasswordScrambling, TheKeyIsASettingThatOldFilesNeed) {
    const PassScrambleKey builtIn = GetPassScrambleKey();
    const std::wstring stored = ScramblePass(L"geheim", 2);
    SetPassScrambleKey({0x11, 0x07});
    // An EXPECT, unlike an ASSERT, lets a failed test run on to the line that restores the key.
    EXPECT_NE(UnscramblePass(stored, 2), L"geheim");
    SetPassScrambleKey(builtIn);
    EXPECT_EQ(UnscramblePass(stored, 2), L"geheim");
}

TEST(PasswordVersions, FollowTheOlderFileVersion) {
    // The cases sit on the edges of the ranges: 15 to 21 give 1, 22 to 26 give 2, and outside them
    // the result is 0, a version that ScramblePass refuses.
    const std::pair<int, int> cases[] = {{14, 0}, {15, 1}, {21, 1}, {22, 2}, {26, 2}, {27, 0}, {-1, 0}};
    for (const auto& [file, password] : cases) EXPECT_EQ(DviDocPassVer(file), password) << file;
}

TEST(PasswordHashes, AreSaltedAndMatchOnlyTheirPassword) {
    const std::wstring first = HashPassword(L"K\u00fchl");
    const std::wstring second = HashPassword(L"K\u00fchl");
    EXPECT_NE(first, second);
    EXPECT_TRUE(IsPasswordHash(first));
    EXPECT_EQ(first.find(L"K\u00fchl"), std::wstring::npos);
    EXPECT_TRUE(PasswordMatches(L"K\u00fchl", first));
    EXPECT_TRUE(PasswordMatches(L"K\u00fchl", second));
    EXPECT_FALSE(PasswordMatches(L"k\u00fchl", first));
    EXPECT_FALSE(PasswordMatches(L"", first));
    // An empty stored text stands for no password, and only an empty entry matches it.
    EXPECT_EQ(HashPassword(L""), L"");
    EXPECT_TRUE(PasswordMatches(L"", L""));
    EXPECT_FALSE(PasswordMatches(L"x", L""));
    // A bare password, a hash one character short, a count of zero and a count too large for 32
    // bits. The first must not match even itself: there is no fallback to comparing plain text.
    const std::wstring damaged[] = {L"geheim", first.substr(0, first.size() - 1), L"pbkdf2-sha256$0" + first.substr(21),
                                    L"pbkdf2-sha256$99999999999$00$00"};
    for (const std::wstring& stored : damaged) {
        EXPECT_FALSE(IsPasswordHash(stored)) << WideToUtf8(stored);
        EXPECT_FALSE(PasswordMatches(L"geheim", stored));
    }
}

TEST(AskPassword, ChecksTheTypedTextAndSoundsTheOutcome) {
    Testing::FakePrompts prompts;
    const std::wstring stored = HashPassword(L"geheim");
    struct Case {
        std::optional<std::wstring> typed;  // none: cancelled
        bool result;
    };
    for (const Case& c : {Case{L"geheim", true}, Case{L"Geheim", false}, Case{L"geheim ", false}, Case{{}, false}}) {
        prompts.typedPassword = c.typed;
        prompts.beeps.clear();
        EXPECT_EQ(CheckPassword(stored), c.result);
        // The warning sounds when asking, then one beep for the outcome; a cancelled dialog sounds
        // like a wrong password.
        EXPECT_EQ(prompts.beeps, (Beeps{BeepKind::warning, c.result ? BeepKind::asterisk : BeepKind::hand}));
    }
    prompts.passwordDialogs = 0;
    prompts.beeps.clear();
    // With no password set the answer is yes, without a dialog or a sound.
    EXPECT_TRUE(AskPassword(L""));
    EXPECT_EQ(prompts.passwordDialogs, 0);
    EXPECT_TRUE(prompts.beeps.empty());
}

TEST(AskNewPassword, ChangesOnlyWithTheOldPasswordAndAConfirmation) {
    Testing::FakePrompts prompts;
    const std::wstring current = HashPassword(L"alt");
    struct Case {
        const char* what;
        std::wstring current;
        std::optional<Testing::FakePrompts::NewPassword> typed;
        std::wstring expected;  // a password that must match the result, "=" for unchanged
    };
    const Case cases[] = {
        {"right old, confirmed", current, {{L"alt", L"neu", L"neu"}}, L"neu"},
        {"wrong old", current, {{L"Alt", L"neu", L"neu"}}, L"="},
        {"confirmation differs", current, {{L"alt", L"neu", L"new"}}, L"="},
        {"cancelled", current, std::nullopt, L"="},
        {"removed", current, {{L"alt", L"", L""}}, L""},
        {"first password", L"", {{L"", L"neu", L"neu"}}, L"neu"},
        {"first password, old typed", L"", {{L"x", L"neu", L"neu"}}, L"="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.typedNewPassword = c.typed;
        prompts.beeps.clear();
        const std::wstring result = ChangePassword(c.current);
        if (c.expected == L"=") {
            // The very same stored text must come back. Hashing the old password again would give
            // another salt and so another text.
            EXPECT_EQ(result, c.current);
            EXPECT_EQ(prompts.beeps, (Beeps{BeepKind::warning, BeepKind::hand}));
        } else {
            EXPECT_TRUE(PasswordMatches(c.expected, result));
            // Removing the password has to give an empty text, not the hash of an empty one.
            EXPECT_EQ(result.empty(), c.expected.empty());
            EXPECT_EQ(prompts.beeps, (Beeps{BeepKind::warning, BeepKind::asterisk}));
        }
    }
}

TEST(AskForPassIfNotLogged, AsksOnlyWhenNobodyIsLoggedIn) {
    Testing::LoadDemoCatalogue();
    HeadlessDoc doc;
    doc.Open();
    Testing::FakePrompts prompts;
    DviDocIStd& std = doc.IStd();
    EXPECT_TRUE(CheckPass(std));
    EXPECT_TRUE(CheckPassSup(std));
    EXPECT_EQ(prompts.passwordDialogs, 0);
    std.PassSet(HashPassword(L"geheim"));
    prompts.typedPassword = L"nein";
    EXPECT_FALSE(AskForPassIfNotLogged(std));
    std.IsLoggedSupSet(true);
    // The prepared answer is still the wrong one, so this yes can only come from the login. Either
    // kind of login is enough, and the dialog count below stays at the single earlier question.
    EXPECT_TRUE(AskForPassIfNotLogged(std));
    std.IsLoggedSupSet(false);
    std.IsLoggedSet(true);
    EXPECT_TRUE(AskForPassIfNotLogged(std));
    EXPECT_EQ(prompts.passwordDialogs, 1);
    std.IsLoggedSet(false);
    prompts.typedPassword = L"geheim";
    EXPECT_TRUE(AskForPassIfNotLogged(std));
    SetLanguage(0);
}

}  // namespace
}  // namespace Dravenco
