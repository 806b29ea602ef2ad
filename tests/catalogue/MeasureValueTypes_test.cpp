// What the value type of each kind of measure reads, writes and reports.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "core/TextConvert.h"
#include "tests/catalogue/ValueTypes.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

namespace {

// One text given to a type's stream reader, with the bytes expected afterwards, high byte first.
struct ReadCase {
    std::shared_ptr<const RTTRange> type;
    const wchar_t* text;
    std::optional<VUC> stored;  // nothing: the stream fails and the value stays
};

TEST(MeasureValueTypes, ReadersOfEachKind) {
    const auto delay = MakeType<Delay3>();
    const auto count = MakeType<Dy3>();
    const auto hours = MakeType<HourCounter>();
    const auto byte = MakeType<CharOne>();
    const auto bit = MakeType<bool>(false, true, false);
    const auto temper = MakeType<Temper>();
    const ReadCase cases[] = {
        {delay, L"16777215", VUC{0xFF, 0xFF, 0xFF}},
        {delay, L"16777216", VUC{0x00, 0x00, 0x00}},
        {delay, L"70000.9", VUC{0x01, 0x11, 0x70}},
        {delay, L"-1", VUC{0x00, 0x00, 0xFF}},
        {delay, L"2147483648", std::nullopt},
        {count, L"16777216", VUC{0x00, 0x00, 0x00}},
        {hours, L"3600.9", VUC{0x00, 0x00, 0x0E, 0x10}},
        {hours, L"-1", VUC{0xFF, 0xFF, 0xFF, 0xFF}},
        {hours, L"4294967296", VUC{0x00, 0x00, 0x00, 0x00}},
        {byte, L"256", VUC{0x00}},
        {byte, L"300", VUC{0x2C}},
        {byte, L"-1", VUC{0xFF}},
        {byte, L"99999999999", std::nullopt},
        {bit, L"1", VUC{0x01}},
        {bit, L"0", VUC{0x00}},
        {bit, L"2", std::nullopt},
        {bit, L"-1", std::nullopt},
        {temper, L"-56", VUC{0xFF, 0xF6}},
        {temper, L"1e400", std::nullopt},
    };
    for (const auto& c : cases) {
        // Start from a value that differs from every expected result.
        boost::any value = ValueFromBytes(*c.type, VUC(c.type->ToVUC(c.type->NewValue()).size(), 0x01));
        // Taken ahead of the read, so that a failed one can be shown to leave the value alone and
        // not reset it.
        const VUC before = c.type->ToVUC(value);
        std::wistringstream in(c.text);
        c.type->WIstream(in, value);
        const std::string what = WStrToStr(c.text);
        if (c.stored) {
            EXPECT_FALSE(in.fail()) << what;
            EXPECT_EQ(c.type->ToVUC(value), *c.stored) << what;
        } else {
            EXPECT_TRUE(in.fail()) << what;
            EXPECT_EQ(c.type->ToVUC(value), before) << what;
        }
    }
}

// Goes from bytes to text through both ToWString and WOstream, which must agree. The raw limits
// are used: two bytes of 255 read as 255 * 1000 + 255 = 255255, and zero bytes of a temperature
// give -55.
TEST(MeasureValueTypes, PlainTextsOfEachKind) {
    struct Case { std::shared_ptr<const RTTRange> type; VUC bytes; const wchar_t* text; };
    const Case cases[] = {
        {MakeType<Temper>(), {0x00, 0x00}, L"-55"},
        {MakeType<Humidity>(), {0x00, 0x7B}, L"12.3"},
        {MakeType<Msr_kWU16D3>(), {0xFF, 0xFF}, L"65.535"},
        {MakeType<Msr_U8D0U8D0>(), {0xFF, 0xFF}, L"255255"},
        {MakeType<Delay3>(), {0xFF, 0xFF, 0xFF}, L"16777215"},
        {MakeType<HourCounter>(), {0xFF, 0xFF, 0xFF, 0xFF}, L"4294967295"},
        {MakeType<CharOne>(), {0xFF}, L"255"},
        {MakeType<bool>(false, true, false), {0x01}, L"1"},
    };
    for (const auto& c : cases) {
        const boost::any value = ValueFromBytes(*c.type, c.bytes);
        EXPECT_EQ(ToWString(*c.type, value), c.text);
        std::wostringstream stream;
        // With this flag a bool written directly would come out as "true", while the expected text
        // is 1.
        stream << std::boolalpha;
        c.type->WOstream(stream, value);
        EXPECT_EQ(stream.str(), c.text) << "the stream's bool format must not matter";
    }
}

TEST(MeasureValueTypes, GenericModbusValuesKeepTheScalingOfTheirType) {
    const auto signedType = MakeType<Msr_I16D2>();
    const auto unsignedType = MakeType<Msr_U16D2>();
    // The same bytes FF FE go to both types: signed they are -2 and give -0.02, unsigned they are
    // 65534 and give 655.34.
    EXPECT_DOUBLE_EQ(signedType->ToDouble(ValueFromBytes(*signedType, {0xFF, 0xFE})), -0.02);
    EXPECT_DOUBLE_EQ(unsignedType->ToDouble(ValueFromBytes(*unsignedType, {0xFF, 0xFE})), 655.34);
    // Stored as 250 hundredths, the value prints without being padded to two decimals.
    EXPECT_EQ(ToWString(*unsignedType, ValueFromText(*unsignedType, L"2.5")), L"2.5");
}

TEST(MeasureValueTypes, RangeIsHandedOutButNotEnforced) {
    // The arguments are minimum, maximum, default and units.
    const RTTRXML<Humidity> type(Humidity(0), Humidity(100), Humidity(55.5), L"%");
    EXPECT_EQ(type.ToDouble(type.MinValue()), 0.0);
    EXPECT_EQ(type.ToDouble(type.MaxValue()), 100.0);
    EXPECT_EQ(type.ToDouble(type.DftValue()), 55.5);
    EXPECT_EQ(type.Units(), L"%");
    // 0x03E9 is 1001 tenths, so 100.1 passes the maximum of 100 unhindered, and so does the text
    // 150 below. Code that needs the limits has to compare with MinValue and MaxValue itself.
    EXPECT_DOUBLE_EQ(type.ToDouble(ValueFromBytes(type, {0x03, 0xE9})), 100.1);
    EXPECT_DOUBLE_EQ(type.ToDouble(ValueFromText(type, L"150")), 150.0);
}

}  // namespace
