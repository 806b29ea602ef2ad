/*
 * Checks how document paths and command-line arguments are read, mostly by running tables of
 * inputs against expected results. The path tests pass wide strings to free functions and create
 * none of the files they name. The command-line test parses an argument list into one object, then
 * asks it for switches and the file name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "app/DocPaths.h"

namespace Dravenco {
namespace {

TEST(DocPaths, TheOlderFormatIsTheExactLowerCaseExtension) {
    // The extension is what follows the last dot, so "a.b.dvi" gives "dvi"; a trailing dot and no
    // dot both give an empty one.
    const struct {
        const wchar_t* path;
        const wchar_t* extension;
        bool old;
    } cases[] = {
        {L"/plant/a.dvi", L"dvi", true},
        {L"/plant/a.b.dvi", L"dvi", true},
        {L"/plant/a.DVI", L"DVI", false},
        {L"/plant/a.dvid", L"dvid", false},
        {L"/plant/a.", L"", false},
        {L"/plant/a", L"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(IsOldDocPath(c.path), c.old) << c.path;
    }
}

TEST(DocPaths, ARelativeDocumentPathIsTakenFromTheCurrentFolder) {
    const std::wstring absolute = AbsoluteDocPath(L"plant/../demo.dvid");
    // "plant/.." cancels out, leaving demo.dvid directly under the current folder.
    EXPECT_EQ(absolute, (std::filesystem::current_path() / "demo.dvid").wstring());
    EXPECT_EQ(AbsoluteDocPath(L"/x/./y.dvid"), L"/x/y.dvid");
    // An empty path stays empty instead of turning into the current folder.
    EXPECT_EQ(AbsoluteDocPath(L""), L"");
}

TEST(DocPaths, APathChangedFromBytesThatAreNotUtf8IsRecognised) {
    // U+FFFD counts, and so does a backslash with three octal digits from 200 up: \374 is 252,
    // past the ASCII limit of 127.
    for (const wchar_t* changed : {L"/plant/K\xFFFDhlraum/doc.dvid", L"/plant/K\\374hlraum/doc.dvid", L"\\200"})
        EXPECT_TRUE(ShowsBytesThatAreNotUtf8(changed)) << changed;
    // \177 is 127, still ASCII, and \37 is one digit short; a Windows separator before a letter is
    // no escape either.
    for (const wchar_t* plain : {L"/plant/K\u00fchlraum/doc.dvid", L"C:\\plant\\doc.dvid", L"/a\\177b", L"/a\\37", L""})
        EXPECT_FALSE(ShowsBytesThatAreNotUtf8(plain)) << plain;
}

TEST(CommandLine, NologoIsASwitchOfExactlyThatName) {
    const struct {
        std::vector<std::wstring> arguments;
        bool nologo;
        const wchar_t* file;
    } cases[] = {
        {{}, false, L""},
        {{L"-nologo"}, true, L""},
        {{L"-NOLOGO"}, false, L""},
        {{L"-nologo", L"/plant/demo.dvid"}, true, L"/plant/demo.dvid"},
        {{L"/plant/demo.dvid", L"-nologo"}, true, L"/plant/demo.dvid"},
        {{L"/nologo"}, false, L"/nologo"},  // a path here, not a switch
    };
    for (const auto& c : cases) {
        const CommandLineInfoEx info = CommandLineInfoEx::Parse(c.arguments);
        EXPECT_EQ(info.HasOption(L"nologo"), c.nologo);
        EXPECT_EQ(info.FileName(), c.file);
    }
    // The argument after the switch is returned as its value, even though the table above also
    // expects it as the file name; with nothing following, the value is "TRUE".
    EXPECT_EQ(CommandLineInfoEx::Parse({L"-nologo", L"x.dvid"}).Option(L"nologo"), L"x.dvid");
    EXPECT_EQ(CommandLineInfoEx::Parse({L"-nologo"}).Option(L"nologo"), L"TRUE");
}

}  // namespace
}  // namespace Dravenco
