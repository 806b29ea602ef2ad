/*
 * Checks that a history line can be written and read back. HistoryLineText turns an instant, a
 * kind and bytes into one text line; ReadHistoryLineTime takes the leading number off such a line,
 * and ReadHistoryLineReadings goes on from that result to fill a block of bytes. The time must
 * therefore be read first. Refused lines stand beside accepted ones in a table, and a last test
 * runs written lines back through both readers.
 */
#include <gtest/gtest.h>

#include "comm/HistoryLine.h"
#include "tests/support/ScopedTimeZone.h"

using namespace Dravenco;

namespace {

TEST(HistoryLine, TextOfReadingsAndSettings) {
    // POSIX zone strings count hours west of Greenwich, so UTC-1 is one hour ahead of UTC:
    // 1458036245 is 10:04:05 UTC and must print as 11:04:05. Without a fixed zone the expected
    // texts would depend on the machine.
    Testing::ScopedTimeZone zone("UTC-1");
    // Two byte parameters 0x0A and 0xFF, then three flags 1, 0, 1 packed from the lowest bit.
    const VUC bytes{0x0A, 0xFF, 0x05};
    EXPECT_EQ(HistoryLineText(1458036245, HistoryKind::readings, bytes), "1458036245 11:04:05 03/15/16 : 0AFF05\n");
    EXPECT_EQ(HistoryLineText(1458036245, HistoryKind::settings, bytes), "1458036245 11:04:05 03/15/16 ; 0AFF05\n");
    EXPECT_EQ(HistoryLineText(1458036245, HistoryKind::readings, {}), "1458036245 11:04:05 03/15/16 : \n");
}

// A row's time is compared only when hasTime is true, and its block only when readings is true.
struct LineCase {
    const char* line;
    bool hasTime;
    time_t time;
    bool readings;  // a block of three bytes is read
    VUC block;
};

TEST(HistoryLine, ReadsTimeAndBlockOfThreeBytes) {
    const LineCase cases[] = {
        {"1458036245 11:04:05 03/15/16 : 0AFF05", true, 1458036245, true, {0x0A, 0xFF, 0x05}},
        {"1458036245 11:04:05 03/15/16 : 0AFF05\r", true, 1458036245, true, {0x0A, 0xFF, 0x05}},
        {"1458036245 11:04:05 03/15/16 : 0AFF05C3D4", true, 1458036245, true, {0x0A, 0xFF, 0x05}},  // extra digits
        {"1458036245 11:04:05 03/15/16 : 0A FF 0 5", true, 1458036245, true, {0x0A, 0xFF, 0x05}},  // blanks between digits
        {"  +42 11:04:05 03/15/16 : 000102", true, 42, true, {0x00, 0x01, 0x02}},
        {"-7 11:04:05 03/15/16 : 000102", true, -7, true, {0x00, 0x01, 0x02}},
        {"1458036245 11:04:05 03/15/16 : 0AFF0", true, 1458036245, false, {}},  // one digit short
        {"1458036245 11:04:05 03/15/16 : ", true, 1458036245, false, {}},
        {"1458036245 11:04:05 03/15/16 ; 0AFF05", true, 1458036245, false, {}},  // settings
        {"1458036245 11:04:05 03/15/16 : 0aFF05", true, 1458036245, false, {}},  // lower case
        {"1458036245 11:04:05 03/15/16 : 0AGF05", true, 1458036245, false, {}},
        {"1458036245 11:04:05 03/15/16", true, 1458036245, false, {}},
        {"1458036245 11:04", true, 1458036245, false, {}},
        {"1458036245 11:04:05 03/15/16 *** no link *** : 0AFF05", false, 0, false, {}},
        {"*** no link ***", false, 0, false, {}},
        {"", false, 0, false, {}},
        {"11:04:05 is no time", true, 11, false, {}},
        {"x1458036245 11:04:05 03/15/16 : 0AFF05", false, 0, false, {}},
        {"+-5 11:04:05 03/15/16 : 0AFF05", false, 0, false, {}},
        {"99999999999999999999 11:04:05 03/15/16 : 0AFF05", false, 0, false, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        auto head = ReadHistoryLineTime(c.line);
        ASSERT_EQ(head.has_value(), c.hasTime);
        if (!head) continue;
        EXPECT_EQ(head->time, c.time);
        // The size of the block sets how many bytes are wanted: three here, so six hex digits must
        // follow the colon.
        VUC block(3);
        ASSERT_EQ(ReadHistoryLineReadings(c.line, *head, block), c.readings);
        if (c.readings) {
            EXPECT_EQ(block, c.block);
        }
    }
}

TEST(HistoryLine, EmptyBlockNeedsOnlyTheKind) {
    for (const char* line : {"5 11:04:05 03/15/16 : ", "5 11:04:05 03/15/16 :", "5 11:04:05 03/15/16 : 0A"}) {
        auto head = ReadHistoryLineTime(line);
        ASSERT_TRUE(head) << line;
        EXPECT_TRUE(ReadHistoryLineReadings(line, *head, {})) << line;
    }
}

TEST(HistoryLine, WrittenLinesReadBack) {
    // 4102444800 is above 2147483647, so an instant squeezed into a signed 32-bit number would not
    // come back.
    for (time_t instant : {time_t{0}, time_t{1458036245}, time_t{4102444800}}) {
        VUC bytes;
        // The cast keeps the low eight bits: for instant 0, i = 7 gives 259, stored as 3.
        for (int i = 0; i < 40; ++i) bytes.push_back(static_cast<unsigned char>(i * 37 + instant));
        std::string line = HistoryLineText(instant, HistoryKind::readings, bytes);
        // The written line ends in a newline, which is taken off so that the readers get the bare
        // line.
        line.pop_back();
        auto head = ReadHistoryLineTime(line);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->time, instant);
        VUC block(bytes.size());
        ASSERT_TRUE(ReadHistoryLineReadings(line, *head, block));
        EXPECT_EQ(block, bytes);
    }
}

}  // namespace
