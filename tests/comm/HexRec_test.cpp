/*
 * Checks Intel HEX handling from single digits up to whole images: records built from fields,
 * records parsed from text or a stream, and images filled from data records until an end record.
 * Faults are compared by the number in BadHexRec: 1 length, 2 address, 3 type, 4 data, 5 checksum,
 * and 6 for a stream that had already failed or data beyond the image. CodeOf turns a throwing
 * call into that number so that cases can stand in tables. Finding no further record is a quieter
 * outcome, seen as an invalid result and a failed stream.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "comm/HexDigits.h"
#include "comm/HexImage.h"
#include "comm/HexRec.h"
#include "tests/support/LogCapture.h"

using namespace IntelHex;

namespace {

// The BadHexRec code of a throwing call, 0 when it did not throw.
template <typename Call>
int CodeOf(Call call) {
    // Only BadHexRec is caught; another exception type leaves CodeOf and fails the test instead of
    // passing for a code.
    try {
        call();
    } catch (const BadHexRec& bad) {
        return bad.code;
    }
    return 0;
}

}  // namespace

// The checksum is the two's complement of the byte sum: 00 + 18 + 05 + 8B = A8 gives 58. The last
// case puts its one byte at the top address, FFFF.
TEST(HexRecBuild, TextOfKnownRecords) {
    struct Case {
        int length, address, type;
        VUC data;
        const char* text;
    } cases[] = {
        {0, 0x1805, 0x8B, {}, ":0018058B58"},
        {2, 0x1801, 0x84, {0x00, 0x0F}, ":02180184000F52"},
        {0, 0, 1, {}, ":00000001FF"},
        {5, 0x1803, 0x94, {0x05, 0x0F, 0x04, 0x00, 0x03}, ":05180394050F04000331"},
        {1, 0xFFFF, 0xFF, {0xFF}, ":01FFFFFFFF03"},
    };
    for (const auto& c : cases) {
        HexRec record(c.length, c.address, c.type, c.data);
        EXPECT_TRUE(record.IsValid());
        EXPECT_EQ(record.Text(), c.text);
        EXPECT_EQ(record.Data(), c.data);
        EXPECT_EQ(record.Address(), c.address);
        EXPECT_EQ(record.Type(), c.type);
    }
    EXPECT_EQ(EndHexRec.Text(), ":00000001FF");
    // The 43 characters are the colon, 2 for the length, 4 for the address, 2 for the type, 32 for
    // the data and 2 for the checksum.
    EXPECT_EQ(HexRec(16, 0, 0, VUC(16, 0xAB)).Text().size(), 43u);
}

// A record holds at most 16 bytes, and its data must have exactly the stated length. Address plus
// length may reach 0x10000 but not pass it: 0xFFF0 + 16 is accepted, 0xFFF1 + 16 gives code 2.
// Without data the address must still be within 0 to 0xFFFF.
TEST(HexRecBuild, BadFieldsThrowTheirCodeInOrder) {
    struct Case {
        int length, address, type;
        std::size_t dataSize;
        int code;
    } cases[] = {
        {16, 0xFFF0, 0, 16, 0},  {17, 0, 0, 17, 1},     {2, 0, 0, 3, 1},      {-1, 0, 0, 0, 1},
        {16, 0xFFF1, 0, 16, 2},  {0, -1, 0, 0, 2},      {0, 0x10000, 0, 0, 2}, {0, 0xFFFF, 0, 0, 0},
        {0, 0, -1, 0, 3},        {0, 0, 256, 0, 3},     {0, 0, 255, 0, 0},
        {17, -1, 300, 17, 1},    {1, 0x10000, 300, 1, 2},  // length before address before type
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeOf([&] { HexRec(c.length, c.address, c.type, VUC(c.dataSize)); }), c.code)
            << c.length << " " << c.address << " " << c.type;
}

// A real record may also have zero in these fields, so IsValid and the blank text are what tell
// the placeholder apart.
TEST(HexRecBuild, EmptyRecordIsInvalidAndBlank) {
    HexRec empty = EmptyHexRec();
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_EQ(empty.Address(), 0);
    EXPECT_EQ(empty.Type(), 0);
    EXPECT_EQ(empty.Text(), "");
    EXPECT_TRUE(empty.Data().empty());
}

// Each text is parsed twice: ReadHexRec throws the code, TryReadHexRec gives an
// invalid record in its place. Code 0 is a valid record; -1 an invalid one
// without an exception.
TEST(HexRecParse, EveryFieldFaultHasItsCode) {
    // The code names the field in which reading stopped. Length 0x11 is 17, one over the limit,
    // hence code 1. Lower-case letters do not count as digits, so ":00000001ff" fails in the
    // checksum although the value FF would match.
    const std::pair<const char*, int> cases[] = {
        {":00000001FF", 0},
        {":02180184000F52", 0},
        {" :02 18\n01 8 4 00\t0F5 2", 0},  // white space between any two characters
        {":00000001FF trailing", 0},
        {"", -1},
        {"X:00000001FF", -1},
        {";00000001FF", -1},
        {":", 1},
        {":0", 1},
        {":1100000000", 1},
        {":0a000001FF", 1},
        {":00", 2},
        {":0000", 2},
        {":00000", 2},
        {":000a0001FF", 2},
        {":000000", 3},
        {":000000f1FF", 3},
        {":010000000", 4},
        {":01000000ab54", 4},
        {":0200000000", 4},
        {":00000000", 5},
        {":000000010", 5},
        {":00000001ff", 5},
        {":00000001FE", 5},
        {":02180184000F53", 5},
    };
    for (auto [text, code] : cases) {
        std::istringstream throwing(text);
        int thrown = 0;
        bool valid = false;
        try {
            valid = ReadHexRec(throwing).IsValid();
        } catch (const BadHexRec& bad) {
            thrown = bad.code;
        }
        // The -1 cases expect no exception here; they differ from code 0 only in the validity
        // check that follows.
        EXPECT_EQ(thrown, code > 0 ? code : 0) << text;
        EXPECT_EQ(valid, code == 0) << text;
        EXPECT_EQ(ParseHexRecText(text).IsValid(), code == 0) << text;
    }
}

TEST(HexRecParse, ValidRecordKeepsItsFieldsAndCanonicalText) {
    HexRec record = ParseHexRecText(" :02 1801 84 000F 52\n");
    ASSERT_TRUE(record.IsValid());
    EXPECT_EQ(record.Length(), 2);
    EXPECT_EQ(record.Address(), 0x1801);
    EXPECT_EQ(record.Type(), 0x84);
    EXPECT_EQ(record.Data(), (VUC{0x00, 0x0F}));
    EXPECT_EQ(record.Byte(1), 0x0F);
    EXPECT_EQ(record.Text(), ":02180184000F52");
    // Data bytes count from 0, so with two of them index 2 is the first one refused.
    EXPECT_THROW(record.Byte(2), std::out_of_range);
}

// Text() shows the checksum as it was read, 53, and not the computed 52, so a faulty record can be
// reported as it came.
TEST(HexRecParse, FailedParseKeepsWhatWasRead) {
    HexRec record = ParseHexRecText(":02180184000F53");
    EXPECT_FALSE(record.IsValid());
    EXPECT_EQ(record.Length(), 2);
    EXPECT_EQ(record.Address(), 0x1801);
    EXPECT_EQ(record.Type(), 0x84);
    EXPECT_EQ(record.Text(), ":02180184000F53");
}

TEST(HexRecParse, StreamOperatorReadsSuccessiveRecordsAndFailsAtTheEnd) {
    std::istringstream stream(":0018058B58\n:02180184000F52\n");
    HexRec first = EmptyHexRec(), second = EmptyHexRec(), third = EmptyHexRec();
    stream >> first >> second;
    ASSERT_TRUE(stream);
    EXPECT_EQ(first.Text(), ":0018058B58");
    EXPECT_EQ(second.Text(), ":02180184000F52");
    // Only a newline is left, so this read sets the fail state without throwing. The next read
    // starts on a stream that has already failed, and that throws code 6.
    stream >> third;
    EXPECT_TRUE(stream.fail());
    EXPECT_FALSE(third.IsValid());
    EXPECT_EQ(CodeOf([&] { stream >> third; }), 6);

    std::istringstream bad(":00000001FE");
    EXPECT_EQ(CodeOf([&] { bad >> first; }), 5);
}

// The width is a minimum: shorter numbers get leading zeros, longer ones keep all their digits, as
// 0x1FFFF does in width 4.
TEST(HexDigits, FixedWidthTexts) {
    EXPECT_EQ(ToHexWidth(5, 4), "0005");
    EXPECT_EQ(ToHexWidth(0x1FFFF, 4), "1FFFF");
    EXPECT_EQ(ToHexWidth(0xAB, 2), "AB");
    EXPECT_EQ(ToHex(0), "0");
    EXPECT_EQ(ToHex(255), "FF");
    EXPECT_EQ(ToDecWidth(7, 4), "0007");
    EXPECT_EQ(ToDecWidth(12345, 4), "12345");
    EXPECT_EQ(ToDec(1900), "1900");
    EXPECT_EQ(HexDigit('F'), 15);
    EXPECT_EQ(HexDigit('f'), -1);
    EXPECT_EQ(HexDigit('G'), -1);
    // The 1 skips the colon. Once the record's own checksum is included the bytes sum to 0 modulo
    // 256, so a result of 0 marks a matching record.
    EXPECT_EQ(HexChecksum(":0018058B", 1), 0x58);
    EXPECT_EQ(HexChecksum(":0018058B58", 1), 0);
}

TEST(HexDigits, OutOfRangeDigitsAreLoggedAndReplaced) {
    Dravenco::Testing::LogCapture logs;
    EXPECT_EQ(int2hex(16), ' ');
    EXPECT_EQ(int2hex(-1), ' ');
    EXPECT_EQ(int2dec(10), '*');
    EXPECT_EQ(logs.Error(), "error int2hex\nerror int2hex\nerror int2dec\n");
}

// A successful call appends its two digits to the text without the space between them; a failing
// call leaves both text and value as they were.
TEST(HexDigits, ReadHexByteTakesOnlyUpperCaseDigits) {
    std::istringstream stream("A 5 b7 G0");
    std::string text = ">";
    int value = -1;
    EXPECT_TRUE(ReadHexByte(stream, text, value));
    EXPECT_EQ(value, 0xA5);
    EXPECT_EQ(text, ">A5");
    EXPECT_FALSE(ReadHexByte(stream, text, value));
    EXPECT_FALSE(ReadHexByte(stream, text, value));
    EXPECT_FALSE(ReadHexByte(stream, text, value));
    EXPECT_EQ(text, ">A5");
    EXPECT_EQ(value, 0xA5);
}

// The image is tracked in blocks of 16 bytes: 0x1F ends block 1 and 0x20 starts block 2, so one
// two-byte record marks both as used. Bytes that no record filled read 0xFF, as at 0x40.
TEST(HexImageRead, DataRecordsFillTheImageUpToTheEndRecord) {
    std::istringstream stream(
        ":0400100001020304E2\n"  // data at 0x0010
        ":020000040800F2\n"      // another type: skipped
        ":02001F00AABB7A\n"      // data across the end of block 1 into block 2
        ":00000001FF\n"
        ":010040007748\n");      // after the end record: not read
    HexImage image;
    stream >> image;
    ASSERT_TRUE(stream);
    EXPECT_TRUE(image.valid);
    EXPECT_EQ(VUC(image.bytes.begin() + 0x10, image.bytes.begin() + 0x14), (VUC{1, 2, 3, 4}));
    EXPECT_EQ(image.bytes[0x1F], 0xAA);
    EXPECT_EQ(image.bytes[0x20], 0xBB);
    EXPECT_EQ(image.bytes[0x40], 0xFF);
    EXPECT_EQ(std::count(image.usedBlocks.begin(), image.usedBlocks.end(), true), 2);

    // Used blocks are written whole, with FF in the gaps, and unused blocks are left out. The text
    // therefore need not repeat the records that were read.
    EXPECT_EQ(HexImageText(image),
              ":1000100001020304FFFFFFFFFFFFFFFFFFFFFFAA37\n"
              ":10002000BBFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF24\n"
              ":00000001FF\n");
}

// Running out of input sets the fail state instead of throwing, so callers must check the stream
// or the valid flag.
TEST(HexImageRead, ImageWithoutEndRecordIsInvalid) {
    std::istringstream stream(":0400100001020304E2\n");
    HexImage image;
    stream >> image;
    EXPECT_TRUE(stream.fail());
    EXPECT_FALSE(image.valid);
    EXPECT_EQ(image.bytes[0x13], 4);
    // The data stay, the end record is left out.
    EXPECT_EQ(HexImageText(image), ":1000100001020304FFFFFFFFFFFFFFFFFFFFFFFFE2\n");
}

// Two bytes at 0xFFFF would end at 0x10001, past the image, and give code 6; sixteen at 0xFFF0 end
// exactly at its limit and are accepted.
TEST(HexImageRead, RecordsOutsideTheImageOrBrokenOnesThrow) {
    const std::pair<const char*, int> cases[] = {
        {":02FFFF000102FD\n:00000001FF\n", 6},
        {":10FFF00001010101010101010101010101010101F1\n:00000001FF\n", 0},
        {":0400100001020304E3\n:00000001FF\n", 5},
    };
    for (auto [text, code] : cases) {
        std::istringstream stream(text);
        EXPECT_EQ(CodeOf([&] { ReadHexImage(stream); }), code) << text;
    }
    // A stream that failed beforehand throws, so it cannot be mistaken for an image without
    // records.
    std::istringstream failed("");
    failed.setstate(std::ios::failbit);
    EXPECT_EQ(CodeOf([&] { ReadHexImage(failed); }), 6);
}
