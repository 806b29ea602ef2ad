/*
 * Checks a buffered line reader against std::getline, and where it departs from it: lines over a
 * maximum are cut, and the bytes still ahead can be asked for. Each test writes a file into a
 * temporary folder and reads it back with Next until it returns false.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "comm/FileLines.h"
#include "tests/support/TempFolderTest.h"

using namespace Dravenco;
namespace fs = std::filesystem;

namespace {

using FileLinesIn = Testing::TempFolderTest;

// Each line is copied to a string, because a string_view doesn't own its characters. A file that
// can't be opened gives an empty vector.
std::vector<std::string> AllLines(const fs::path& file) {
    FileLines lines(file);
    std::vector<std::string> all;
    for (std::string_view line; lines.Next(line);) all.emplace_back(line);
    return all;
}

TEST_F(FileLinesIn, SplitsLikeGetlineAcrossBufferRefills) {
    // Lines of many lengths, so that some of them straddle every refill of the buffer.
    std::string text;
    // Lengths run from 0 to 96, about a million bytes in all. The '\r' is expected to stay in the
    // line, as getline removes the '\n' only.
    for (int i = 0; i < 20000; ++i) text += std::string(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26)) + "\r\n";
    text += "last line without its end";
    fs::path file = WriteFile("lines.txt", text);
    std::vector<std::string> expected;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    EXPECT_EQ(AllLines(file), expected);
}

TEST_F(FileLinesIn, CutsALineLongerThanTheBufferAndGoesOnWithTheNext) {
    std::string longLine(FileLines::maxLine * 2 + 5, 'x');
    // The excess of the long line must be dropped, not returned as further lines. The closing
    // "\n\n" gives one empty line after "after", hence four in all.
    fs::path file = WriteFile("lines.txt", "first\n" + longLine + "\nafter\n\n");
    std::vector<std::string> lines = AllLines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], std::string(FileLines::maxLine, 'x'));
    EXPECT_EQ(lines[2], "after");
    EXPECT_EQ(lines[3], "");
}

// What is still to come is what the file holds, never the size a sparse file claims.
TEST_F(FileLinesIn, BytesAheadAreTheBytesTheFileHoldsAfterTheLineReadLast) {
    fs::path file = WriteFile("lines.txt", "first\nsecond\n");
    FileLines lines(file);
    std::string_view line;
    ASSERT_TRUE(lines.Next(line));
    // The file has 13 bytes, of which "first" and its line end take 6.
    EXPECT_EQ(lines.BytesAhead(), 7u);
    ASSERT_TRUE(lines.Next(line));
    EXPECT_EQ(lines.BytesAhead(), 0u);

    // Grows the file to 2^40 bytes with next to nothing stored; the figure must stay below 1 MiB
    // all the same.
    fs::resize_file(file, uintmax_t{1} << 40);
    FileLines sparse(file);
    ASSERT_TRUE(sparse.Next(line));
    EXPECT_LT(sparse.BytesAhead(), uintmax_t{1} << 20);
}

TEST_F(FileLinesIn, MissingFileIsNotOpenAndHasNoLines) {
    // Building the reader on a missing file doesn't throw; the caller has to ask IsOpen.
    FileLines lines(folder_ / "missing.txt");
    EXPECT_FALSE(lines.IsOpen());
    std::string_view line;
    EXPECT_FALSE(lines.Next(line));
}

}  // namespace
