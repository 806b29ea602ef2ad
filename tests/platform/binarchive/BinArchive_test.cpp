/*
 * Pins down the bytes that BinWriter and the font functions produce, and how BinReader takes them
 * back. Values are written, compared with a literal byte sequence and read again in the same
 * order, since the format carries no field names; Left() at zero shows that the reader consumed
 * exactly what was written. Hand-made byte strings cover what the writer is not seen to produce:
 * untagged strings, wrong counts and records that end too early.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/binarchive/ArchiveFonts.h"
#include "platform/binarchive/BinArchive.h"

namespace Dravenco {
namespace {

// Taking ints lets callers write 0xFF without a cast, which a braced list of char would reject as
// narrowing. Zero bytes survive because each value is appended by itself, not read from a C
// string.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes += static_cast<char>(v);
    return bytes;
}

TEST(BinArchive, ByteVectorsAreACountAndTheBytes) {
    BinWriter writer;
    WriteBytes(writer, VUC{0x01, 0xFF});
    EXPECT_EQ(writer.Bytes(), Bytes({0x02, 0, 0, 0, 0x01, 0xFF}));
    BinReader reader(writer.Bytes());
    // The three old bytes must disappear: reading replaces the vector's contents and does not
    // append.
    VUC back{9, 9, 9};
    ReadBytes(reader, back);
    EXPECT_EQ(back, (VUC{0x01, 0xFF}));
    EXPECT_EQ(reader.Left(), 0u);
}

TEST(BinArchive, StringsCarryTheUnicodeTagAndALengthOfOneThreeOrSevenBytes) {
    struct Case {
        size_t length;
        std::string prefix;
    };
    // After the tag FF FE FF comes one length byte up to 254. From 255 on that byte is FF and two
    // bytes follow, so 300 is FF 2C 01. From 65534 on those two are FF FF as well and four more
    // follow. 65534 cannot use the two-byte form, because FF FE FF would read as the tag itself.
    const Case cases[] = {
        {0, Bytes({0xFF, 0xFE, 0xFF, 0x00})},
        {254, Bytes({0xFF, 0xFE, 0xFF, 0xFE})},
        {255, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00})},
        {300, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01})},
        {65533, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::wstring text(c.length, L'\u00E9');
        BinWriter writer;
        writer << text;
        ASSERT_EQ(writer.Bytes().substr(0, c.prefix.size()), c.prefix);
        EXPECT_EQ(writer.Bytes().size(), c.prefix.size() + 2 * c.length);
        // For the empty string both sides are empty: substr at the very end is allowed, and the
        // expected text is cut to 0 bytes.
        EXPECT_EQ(writer.Bytes().substr(c.prefix.size(), 2), Bytes({0xE9, 0x00}).substr(0, c.length ? 2 : 0));
        BinReader reader(writer.Bytes());
        std::wstring back;
        reader >> back;
        EXPECT_EQ(back, text);
        EXPECT_EQ(reader.Left(), 0u);
    }
    BinWriter ab;
    ab << std::wstring(L"ab");
    EXPECT_EQ(ab.Bytes(), Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x61, 0x00, 0x62, 0x00}));
}

TEST(BinArchive, CharactersBeyondTheBasicPlaneAreSurrogatePairs) {
    BinWriter writer;
    // The length counts 16-bit units, so one character gives 2. U+1F600 less 0x10000 is 0xF600;
    // its upper ten bits give D83D, its lower ten DE00, each stored low byte first.
    writer << std::wstring(L"\U0001F600");
    EXPECT_EQ(writer.Bytes(), Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x3D, 0xD8, 0x00, 0xDE}));
    BinReader reader(writer.Bytes());
    EXPECT_EQ(reader.String(), L"\U0001F600");
}

TEST(BinArchive, UntaggedStringsAreWindows1252) {
    // 0x80 and 0x9F become U+20AC and U+0178, while 0x81, which has no character in that code
    // page, keeps its value. In the last case FF announces a two-byte length without any tag, so
    // the text is still one byte per character.
    const struct {
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {Bytes({0x01, 0xE9}), L"\u00E9"},
        {Bytes({0x03, 0x80, 0x9F, 0x41}), L"\u20AC\u0178A"},
        {Bytes({0x01, 0x81}), L"\u0081"},
        {Bytes({0xFF, 0x02, 0x00, 0x61, 0x62}), L"ab"},
    };
    for (const auto& c : cases) {
        BinReader reader(c.bytes);
        EXPECT_EQ(reader.String(), c.text);
        EXPECT_EQ(reader.Left(), 0u);
    }
    // Reading into a narrow string converts the other way: U+20AC becomes 0x80, and U+0400, which
    // the code page lacks, becomes a question mark.
    const std::string narrowBytes = Bytes({0xFF, 0xFE, 0xFF, 0x02, 0xAC, 0x20, 0x00, 0x04});
    BinReader narrow(narrowBytes);
    std::string text;
    narrow >> text;
    EXPECT_EQ(text, "\x80?");
    BinWriter writer;
    writer << std::string("\xE9");
    EXPECT_EQ(writer.Bytes(), Bytes({0xFF, 0xFE, 0xFF, 0x01, 0xE9, 0x00}));
}

TEST(BinArchive, ARecordCutShortFailsWithoutReadingPastTheEnd) {
    const std::string cases[] = {
        Bytes({0xFF, 0xFE, 0xFF, 0x02, 0x61, 0x00, 0x62}),  // one byte short
        Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0x7F}),  // 2^31 characters announced
        Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),  // a 64-bit length follows
        Bytes({0x05, 0x41}),
        Bytes({0xFF, 0xFE}),
        Bytes({}),
    };
    for (const std::string& bytes : cases) {
        BinReader reader(bytes);
        EXPECT_THROW(reader.String(), ArchiveEnd);
    }
    // The count announces 0x7FFFFFFF bytes and one follows, so the count must be checked against
    // what is left.
    const std::string countBytes = Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0x01});
    BinReader count(countBytes);
    VUC bytes;
    EXPECT_THROW(ReadBytes(count, bytes), ArchiveEnd);
    const std::string numberBytes = Bytes({1, 2, 3});
    BinReader number(numberBytes);
    EXPECT_THROW(number.Int32(), ArchiveEnd);
}

TEST(BinArchive, NumbersAreLittleEndianAndTimesAreClampedToFourBytes) {
    BinWriter writer;
    writer.Int32(-2);
    writer.UInt32(0x01020304);
    writer.Bool(true);
    writer.Float(1.5f);
    writer.Colour(0x00FF8040);
    // 2^40 does not fit four bytes and is stored as the largest int32 value, its negative as the
    // smallest. 1700000000 fits and is stored unchanged as 0x6553F100.
    writer.Time(time_t{1} << 40);
    writer.Time(-(time_t{1} << 40));
    writer.Time(1700000000);
    EXPECT_EQ(writer.Bytes(), Bytes({0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x01, 0x00, 0x00, 0xC0, 0x3F,
                                     0x40, 0x80, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80, 0x00,
                                     0xF1, 0x53, 0x65}));
    const std::string stored = writer.Bytes() + Bytes({0x02});
    BinReader reader(stored);
    EXPECT_EQ(reader.Int32(), -2);
    EXPECT_EQ(reader.UInt32(), 0x01020304u);
    EXPECT_TRUE(reader.Bool());
    EXPECT_EQ(reader.Float(), 1.5f);
    EXPECT_EQ(reader.Colour(), 0x00FF8040u);
    EXPECT_EQ(reader.Time(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(reader.Time(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reader.Time(), 1700000000);
    EXPECT_TRUE(reader.Bool());  // any byte but 0
}

// The last face character, U+0141, has the low byte 0x41, which is the letter A; the one-byte form
// loses the difference and the wide form keeps it. Fields not set here are expected to be zero.
LogFontW SampleFont() {
    LogFontW font;
    font.lfHeight = -13;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfPitchAndFamily = 0x22;
    const std::u16string face = u"Caf\u00E9 \u0141";
    std::copy(face.begin(), face.end(), font.lfFaceName.begin());
    return font;
}

TEST(ArchiveFonts, TheOneByteFormCopiesTheFieldsAndTheLowByteOfEachFaceCharacter) {
    BinWriter writer;
    WriteFontA(writer, SampleFont());
    const std::string& bytes = writer.Bytes();
    ASSERT_EQ(bytes.size(), 64u);
    // The record is a count of 60 and then 60 bytes. Height -13 comes first, weight 700 (0x2BC)
    // follows four 4-byte fields at offset 20, the eight single-byte fields start at 24 and the 32
    // face bytes at 32.
    EXPECT_EQ(bytes.substr(0, 8), Bytes({60, 0, 0, 0, 0xF3, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(bytes.substr(20, 4), Bytes({0xBC, 0x02, 0, 0}));
    EXPECT_EQ(bytes.substr(24, 8), Bytes({1, 0, 0, 0, 0, 0, 0, 0x22}));
    EXPECT_EQ(bytes.substr(32, 7), Bytes({'C', 'a', 'f', 0xE9, ' ', 0x41, 0}));
    BinReader reader(bytes);
    LogFontW back = ReadFontA(reader);
    LogFontW expected = SampleFont();
    expected.lfFaceName[5] = 0x41;
    EXPECT_EQ(back, expected);
    EXPECT_EQ(back.FaceName(), L"Caf\u00E9 A");
}

TEST(ArchiveFonts, TheWideFormRoundTripsAndWrongCountsFail) {
    BinWriter writer;
    WriteFontW(writer, SampleFont());
    ASSERT_EQ(writer.Bytes().size(), 96u);
    BinReader reader(writer.Bytes());
    EXPECT_EQ(ReadFontW(reader), SampleFont());
    // 59 and 61 lie on either side of the valid 60, and 92 is the count of the wide form, which
    // the one-byte reader must not accept.
    for (uint32_t count : {59u, 61u, 92u, 0xFFFFFFFFu}) {
        BinWriter bad;
        bad.UInt32(count);
        bad.Raw(std::string(100, '\0'));
        BinReader narrow(bad.Bytes());
        try {
            ReadFontA(narrow);
            ADD_FAILURE() << count;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "In UVector2Struct");
        }
        EXPECT_EQ(narrow.Left(), 100u);  // nothing taken beyond the count
    }
    // The reverse mix-up: 60 is right for the one-byte form but not for the wide one.
    BinWriter bad;
    bad.UInt32(60);
    BinReader wide(bad.Bytes());
    EXPECT_THROW(ReadFontW(wide), std::out_of_range);
}

}  // namespace
}  // namespace Dravenco
