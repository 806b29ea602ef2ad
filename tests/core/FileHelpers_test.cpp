/*
 * Checks the path and file helpers against real files: cutting paths, opening wide streams,
 * copying, write times and finding the program's folder. Paths are handled as wide text, so many
 * cases take a name to the disk and back, including names that are not ASCII or not even UTF-8.
 * File failures are expected as plain results, such as false, 0 or a stream that is not good,
 * whereas a file name that is too long throws.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/AppState.h"
#include "core/FileHelpers.h"
#include "tests/support/TempFolder.h"

using namespace Dravenco;
using Dravenco::Testing::TempFolder;

namespace {

TEST(PathHelpers, CuttingPaths) {
    const struct {
        const wchar_t* path;
        const wchar_t* dir;
    } dirs[] = {
        {L"C:\\a\\b.dvid", L"C:\\a"}, {L"\\b.dvid", L"."},    {L"/b.dvid", L"."},
        {L"/home/op/plant.dvid", L"/home/op"}, {L"plant.dvid", L"."}, {L"C:\\a/b\\c.dvid", L"C:\\a/b"},
    };
    for (const auto& c : dirs) EXPECT_EQ(PathDir(c.path), c.dir) << c.path;

    const struct {
        const wchar_t* path;
        unsigned levels;
        const wchar_t* parent;
    } parents[] = {
        {L"C:\\a\\b\\c", 2, L"C:\\a"}, {L"C:\\a\\b\\c", 0, L"C:\\a\\b\\c"}, {L"/opt/x/bin", 1, L"/opt/x"},
        {L"name", 3, L"name"},         {L"/a/b", 5, L""},
    };
    for (const auto& c : parents) EXPECT_EQ(ParentPath(c.path, c.levels), c.parent) << c.path << " " << c.levels;
}

TEST(PathHelpers, FileNameLengthLimit) {
    // 509 characters is the longest name accepted; one more throws.
    const std::wstring longest(509, L'n');
    EXPECT_EQ(CheckedFileName(longest), longest);
    try {
        CheckedFileName(longest + L"n");
        FAIL() << "a name of 510 characters";
    } catch (const std::range_error& e) {
        EXPECT_STREQ(e.what(), "Too long fileName in bool DV::FileOpen(std::wstring fileName)");
    }
}

// Names that are not ASCII reach the disk as UTF-8 and come back unchanged.
TEST(FileHelpers, RoundTripThroughAFolderWithNonAsciiCharacters) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "Kühlraum °C 温度");
    const std::wstring dir = folder.Wide("Kühlraum °C 温度");
    const std::wstring file = dir + L"/Einstellungen ä.dvis";
    {
        // The inner block ends the writer's life, so the text has reached the disk before the file
        // is read back below.
        WFileOut out(file, L"w");
        ASSERT_TRUE(out.Stream().good());
        out.Stream() << L"Temperatur -5,5 \u00B0C \u6E29\u5EA6\n";
    }
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Kühlraum °C 温度" / "Einstellungen ä.dvis"));
    // Read as raw bytes and compared with a UTF-8 literal, so the encoding on disk is checked
    // apart from the reader under test.
    EXPECT_EQ(TempFolder::Read(folder.Path() / "Kühlraum °C 温度" / "Einstellungen ä.dvis"),
              "Temperatur -5,5 °C 温度\n");
    EXPECT_EQ(PathDir(file), dir);
    EXPECT_TRUE(FileExists(file));

    const std::wstring copy = dir + L"/Kopie ö.dvis";
    EXPECT_TRUE(CopyFileTo(file, copy));
    WFileIn in(copy, L"r");
    std::wstring line;
    std::getline(in.Stream(), line);
    EXPECT_EQ(line, L"Temperatur -5,5 \u00B0C \u6E29\u5EA6");

    const time_t written = FileWriteTime(copy);
    // Zero is the answer for a file that is not there, so a real write time has to be greater.
    EXPECT_GT(written, 0);
    EXPECT_EQ(FileWriteTime(copy), written);
}

// A folder named on a system whose names are Latin-1: found by listing its
// parent, as a file picker does, it names the same files once wide.
TEST(FileHelpers, AFolderWhoseNameIsNoUtf8IsFoundAgainFromItsWideText) {
    TempFolder folder;
    // The literal is split before the C because C is a hex digit and would otherwise become part
    // of the escape \xB0.
    folder.Write("K\xFChlraum \xB0" "C/alarm.bat", "echo\n");
    std::wstring dir;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.is_directory()) dir = PathText(entry.path());
    // A byte that is not valid UTF-8 appears as the wide character 0xDC00 plus the byte: 0xFC
    // becomes 0xDCFC and 0xB0 becomes 0xDCB0. This can be turned back into the same byte, which
    // the calls below rely on to open files in the folder.
    EXPECT_EQ(dir, folder.Wide() + L"/K\xDCFChlraum \xDCB0" L"C");
    EXPECT_TRUE(FileExists(dir + L"/alarm.bat"));
    EXPECT_GT(FileWriteTime(dir + L"/alarm.bat"), 0);
    EXPECT_TRUE(CopyFileTo(dir + L"/alarm.bat", dir + L"/copy.bat"));
    std::wstring line;
    // The temporary reader lives until the end of the full expression, long enough for getline to
    // use its stream.
    std::getline(WFileIn(dir + L"/copy.bat", L"r").Stream(), line);
    EXPECT_EQ(line, L"echo");
}

TEST(FileHelpers, FailuresShowAsResultsNotExceptions) {
    TempFolder folder;
    const std::wstring missing = folder.Wide("absent.dvis");
    EXPECT_FALSE(FileExists(missing));
    EXPECT_EQ(FileWriteTime(missing), 0);
    EXPECT_FALSE(CopyFileTo(missing, folder.Wide("copy.dvis")));
    EXPECT_FALSE(WFileIn(missing, L"r").Stream().good());
    // A missing folder is not created for the file, and an unknown mode, as on the next line,
    // opens nothing.
    EXPECT_FALSE(WFileOut(folder.Wide("no folder/x.dvis"), L"w").Stream().good());
    EXPECT_FALSE(WFileOut(folder.Wide("x.dvis"), L"q").Stream().good());
}

TEST(FileHelpers, CopyOverwritesTheTarget) {
    TempFolder folder;
    folder.Write("a.xls", "new");
    // The old text is longer than the new one, so a copy that overwrote without truncating would
    // leave a tail behind "new".
    folder.Write("b.xls", "old and longer");
    EXPECT_TRUE(CopyFileTo(folder.Wide("a.xls"), folder.Wide("b.xls")));
    EXPECT_EQ(TempFolder::Read(folder.Path() / "b.xls"), "new");
}

TEST(AppState, ProgramFolderIsTheFolderOfTheRunningProgram) {
    const std::wstring folder = GetProgramFolder();
    EXPECT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), L'/');
    // Relies on the test program being named core_tests and lying in the folder returned.
    EXPECT_TRUE(std::filesystem::exists(WidePath(folder) / "core_tests"));
}

}  // namespace
