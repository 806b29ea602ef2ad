// Values as text: plain and formatted forms, comparison, and the process locale.
#include <gtest/gtest.h>

#include <sstream>

#include "catalogue/ValueText.h"
#include "core/TextConvert.h"
#include "tests/catalogue/CommaDecimalLocale.h"
#include "tests/catalogue/ValueTypes.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

namespace {

// These two show the difference in time formats: Delay3 has one, Dy3 has none, though both are
// plain counts.
const auto kDelay = MakeType<Delay3>();
const auto kCount = MakeType<Dy3>();

TEST(ValueText, BitTexts) {
    const boost::any off = kBit->NewValue();
    const boost::any on = ValueFromText(*kBit, L"1");
    EXPECT_EQ(ToWStringFmt(*kBit, off), L"oFF");
    EXPECT_EQ(ToWStringFmt(*kBit, on), L"on_");
    EXPECT_EQ(ToWString(*kBit, off), L"0");
    EXPECT_EQ(ToWString(*kBit, on), L"1");

    struct Case { const wchar_t* text; bool from; bool to; };
    // The two bit texts are matched exactly, with case and blanks. Other texts are read as a plain
    // number, so 1 sets the bit, while ON_ and off hold no number and leave it. Each start value
    // is chosen so that a wrong change would show.
    const Case cases[] = {
        {L"on_", false, true}, {L"oFF", true, false}, {L"ON_", false, false},
        {L"on_ ", false, false}, {L"1", false, true}, {L"off", true, true},
    };
    for (const auto& c : cases) {
        boost::any value = c.from ? on : off;
        FromWStringFmt(*kBit, c.text, value);
        EXPECT_EQ(kBit->ToDouble(value), c.to ? 1.0 : 0.0) << WStrToStr(c.text);
    }
}

// Only catalogue bits have the bit text: the plain value type of a bit has not.
TEST(ValueText, FormatsBelongToCatalogueTypesOnly) {
    // The two formats exclude each other: a delay has the time format and an hour counter has its
    // own. RTP of a delay has no time format, as it is the value type alone.
    EXPECT_TRUE(CanHaveTimeFormat(*kDelay));
    EXPECT_FALSE(CanHaveTimeFormat(*kCount));
    EXPECT_FALSE(CanHaveTimeFormat(*kHours));
    EXPECT_FALSE(CanHaveTimeFormat(RTP<Delay3>()));
    EXPECT_TRUE(CanHaveHCntFormat(*kHours));
    EXPECT_FALSE(CanHaveHCntFormat(*kDelay));
    const RTP<bool> plainBit;
    EXPECT_EQ(ToWStringFmt(plainBit, boost::any(true)), L"1");
}

TEST(ValueText, CounterTextsByFlags) {
    struct Case {
        std::shared_ptr<const RTTRange> type;
        const wchar_t* plain;
        bool timeFormat, hourCounterFormat;
        const wchar_t* text;
    };
    // A flag works just on the type that has its format; elsewhere the plain number comes out.
    // 3725 is 1 * 3600 + 2 * 60 + 5, so 1:02:05. A delay turns 24 hours into a day, but an hour
    // counter goes on counting hours, so 360000 is 100:00:00. The largest count is 1193046 * 3600
    // + 28 * 60 + 15.
    const Case cases[] = {
        {kDelay, L"3725", false, false, L"3725"},
        {kDelay, L"3725", true, false, L"1:02:05"},
        {kDelay, L"3725", false, true, L"3725"},
        {kDelay, L"90061", true, true, L"1 1:01:01"},
        {kCount, L"3725", true, true, L"3725"},
        {kHours, L"360000", false, true, L"100:00:00"},
        {kHours, L"360000", true, false, L"360000"},
        {kHours, L"61", true, true, L"1:01"},
        // Above the int range: shown from the count, not as 0.
        {kHours, L"4294967295", false, true, L"1193046:28:15"},
        {kHumidity, L"12.3", true, true, L"12.3"},
    };
    for (const auto& c : cases) {
        const boost::any value = ValueFromText(*c.type, c.plain);
        EXPECT_EQ(ToWString(*c.type, value, c.timeFormat, c.hourCounterFormat), c.text) << WStrToStr(c.plain);
    }
    // ToWStringFmt takes no flags: the type alone decides which format is used.
    EXPECT_EQ(ToWStringFmt(*kDelay, ValueFromText(*kDelay, L"3725")), L"1:02:05");
    EXPECT_EQ(ToWStringFmt(*kHours, ValueFromText(*kHours, L"3661")), L"1:01:01");
}

TEST(ValueText, ReadingCounterTextsByFlags) {
    struct Case {
        std::shared_ptr<const RTTRange> type;
        const wchar_t* text;
        bool timeFormat, hourCounterFormat;
        double stored;  // into a value holding 7
    };
    // The time reader gives 0 for a text without digits, whereas the plain reader leaves the 7.
    // Without its format, 1:00 is read up to the colon and gives 1. 300 days are 25920000 seconds,
    // more than three bytes hold, so the result stops at 16777215.
    const Case cases[] = {
        {kDelay, L"1 1:01:01", true, false, 90061},
        {kDelay, L"no digits", true, false, 0},
        {kDelay, L"no digits", false, false, 7},
        {kDelay, L"1:00", false, false, 1},
        {kDelay, L"300 0:00:00", true, false, 16777215},
        {kCount, L"1:00", true, true, 1},
        {kHours, L"100:00:00", false, true, 360000},
        {kHours, L"1193046:28:15", false, true, 4294967295.0},
        {kHours, L"1:00", true, false, 1},
    };
    for (const auto& c : cases) {
        // Starting from 7 separates a value left alone from one set to 0.
        boost::any value = ValueFromText(*c.type, L"7");
        FromWString(*c.type, c.text, value, c.timeFormat, c.hourCounterFormat);
        EXPECT_EQ(c.type->ToDouble(value), c.stored) << WStrToStr(c.text);
    }
    boost::any delay = kDelay->NewValue();
    // With two parts the text is minutes and seconds: 2 * 60 = 120.
    FromWStringFmt(*kDelay, L"2:00", delay);
    EXPECT_EQ(kDelay->ToDouble(delay), 120);
}

TEST(ValueText, PlainReadIgnoresTheRestAndNeverThrows) {
    boost::any value = ValueFromText(*kHumidity, L"  12.5 %rh");
    EXPECT_DOUBLE_EQ(kHumidity->ToDouble(value), 12.5);
    // Neither an empty text nor one without a number changes the value, and the caller gets no
    // sign of it. ReadValueEntry is the reader that reports such texts.
    FromWString(*kHumidity, L"", value);
    FromWString(*kHumidity, L"%", value);
    EXPECT_DOUBLE_EQ(kHumidity->ToDouble(value), 12.5);
}

TEST(ValueText, SameComparesByteForms) {
    boost::any a = kHumidity->NewValue();
    const boost::any b = kHumidity->NewValue();
    EXPECT_TRUE(Same(*kHumidity, a, b));
    FromWString(*kHumidity, L"3", a);
    EXPECT_FALSE(Same(*kHumidity, a, b));

    // The scaling a generic value carries takes no part.
    const auto generic = MakeType<Msr_I16D1>();
    EXPECT_TRUE(Same(*generic, boost::any(Msr_I16D1(2.5)), boost::any(Msr_I16D1(25, 0, 0, false))));
}

TEST(ValueText, ClassicLocaleWhateverTheProcessLocale) {
    const CommaDecimalLocale comma;
    std::wostringstream probe;
    probe << 1234.5;
    // Stops the test here if the locale does not work, because the checks below would then pass
    // without proving anything.
    ASSERT_EQ(probe.str(), L"1.234,5") << "the test locale is not in effect";

    EXPECT_EQ(ToWString(*kHumidity, ValueFromBytes(*kHumidity, {0x30, 0x39})), L"1234.5");
    // The locale would group the digits of a whole number too, so counts are checked besides
    // decimals.
    EXPECT_EQ(ToWString(*kDelay, ValueFromBytes(*kDelay, {0xFF, 0xFF, 0xFF})), L"16777215");
    EXPECT_EQ(ToWString(*kHours, ValueFromBytes(*kHours, {0xFF, 0xFF, 0xFF, 0xFF}), false, true), L"1193046:28:15");
    // The point is read as the decimal point, although this locale uses it to group thousands.
    EXPECT_DOUBLE_EQ(kHumidity->ToDouble(ValueFromText(*kHumidity, L"12.5")), 12.5);
    EXPECT_DOUBLE_EQ(kHumidity->ToDouble(ValueFromText(*kHumidity, L"1234.5")), 1234.5);
}

}  // namespace
