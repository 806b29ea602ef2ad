/*
 * Checks a buffer of text lines bounded in number and in length, where a function given by the
 * caller makes the prefix of an opened line. Texts go in through Append, and the lines kept are
 * read back oldest first through LineCount and LineAt. A table of cases compares the lines left
 * and the last result of Append, which is true when that call forgot a line. Further tests settle
 * when the prefix is made and which limits are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextLineBuffer.h"
#include "tests/support/TempFolder.h"

using namespace Dravenco;

namespace {

const std::wstring P = L"12:00:00_ ";  // the serial log's prefix form, 10 characters

std::vector<std::wstring> BufferLines(const TextLineBuffer& buffer) {
    std::vector<std::wstring> lines;
    for (int i = 0; i < buffer.LineCount(); ++i) lines.push_back(buffer.LineAt(i));
    return lines;
}

struct AppendCase {
    const char* what;
    int maximumLines;
    int maximumLineLength;
    // Appended in order to one buffer, so a case can show how a later text meets the line left
    // open.
    std::vector<std::wstring> appends;
    std::vector<std::wstring> lines;
    // The last append alone counts: "5" only extends "4" to "45" and gives false, though the
    // append before it forgot a line.
    bool lastResult;
};

TEST(TextLineBuffer, AppendSplitsWrapsAndForgets) {
    // At length 12 the prefix leaves two characters for text, so "abcde" becomes ab, cd and e;
    // with two lines kept, ab goes.
    const AppendCase cases[] = {
        {"a break splits, later text continues the open line", 100, 100,
         {L"abc\ndef", L"gh"}, {P + L"abc", P + L"defgh"}, false},
        {"carriage return and line feed each open a line", 100, 100,
         {L"x\r\ny"}, {P + L"x", P, P + L"y"}, false},
        {"a line feed alone opens a line", 100, 100, {L"\n"}, {P}, false},
        {"a second line feed opens another", 100, 100, {L"\n", L"\n"}, {P, P}, false},
        {"a line wraps at the maximum length, prefix included", 100, 12,
         {L"abcde"}, {P + L"ab", P + L"cd", P + L"e"}, false},
        {"a full line waits for the next text to wrap", 100, 12,
         {L"ab", L"c"}, {P + L"ab", P + L"c"}, false},
        {"the oldest line goes when a break needs room", 3, 100,
         {L"1\n2\n3\n4"}, {P + L"2", P + L"3", P + L"4"}, true},
        {"extending the open line forgets nothing", 3, 100,
         {L"1\n2\n3\n4", L"5"}, {P + L"2", P + L"3", P + L"45"}, false},
        {"the oldest line goes when a wrap needs room", 2, 12,
         {L"abcde"}, {P + L"cd", P + L"e"}, true},
        {"one line kept", 1, 100, {L"a\nb"}, {P + L"b"}, true},
        {"the empty text opens nothing", 100, 100, {L""}, {}, false},
    };
    for (const auto& c : cases) {
        TextLineBuffer buffer(c.maximumLines, c.maximumLineLength, [] { return P; });
        bool result = false;
        for (const auto& text : c.appends) result = buffer.Append(text);
        EXPECT_EQ(BufferLines(buffer), c.lines) << c.what;
        EXPECT_EQ(result, c.lastResult) << c.what;
    }
}

TEST(TextLineBuffer, PrefixIsMadeWhenTheLineOpens) {
    int opened = 0;
    TextLineBuffer buffer(10, 100, [&] { return std::to_wstring(++opened) + L"> "; });
    buffer.Append(L"a");
    buffer.Append(L"b\n");
    // The line feed opens the second line at once, so its prefix is made before "c" arrives.
    EXPECT_EQ(opened, 2);
    buffer.Append(L"c");
    EXPECT_EQ(BufferLines(buffer), (std::vector<std::wstring>{L"1> ab", L"2> c"}));
}

TEST(TextLineBuffer, LimitsThatLeaveNoRoomAreRefused) {
    Testing::TempFolder logs;
    EXPECT_THROW(TextLineBuffer(0, 100, [] { return P; }), std::runtime_error);
    // The prefix alone fills all 10 characters. The constructor accepts this limit; Append throws
    // and leaves no line behind.
    TextLineBuffer tight(5, 10, [] { return P; });
    EXPECT_THROW(tight.Append(L"x"), std::runtime_error);
    EXPECT_EQ(tight.LineCount(), 0);
    EXPECT_THROW(tight.LineAt(0), std::out_of_range);
}

}  // namespace
