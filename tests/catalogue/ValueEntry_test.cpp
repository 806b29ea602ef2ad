// Operator texts read strictly into values: the whole text in the parameter's
// form, a comma as the decimal point, nothing half read, and the range.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalogue/LoadXMLResources.h"
#include "catalogue/ValueEntry.h"
#include "core/TextConvert.h"
#include "tests/catalogue/CatalogueFolder.h"
#include "tests/catalogue/CommaDecimalLocale.h"
#include "tests/catalogue/ValueTypes.h"

using namespace Dravenco;
using namespace Dravenco::Testing;

namespace {

// One text offered to one type, with the answer expected. The number counts just where the result
// is a value; for a refused text the loop compares with what the value held before.
struct ValueEntryCase {
    const char* what;
    std::shared_ptr<const RTTRange> type;
    const wchar_t* text;
    EntryRead result;
    double number;  // what the value holds afterwards
};

// Made once and shared by the tests below, which read into their own boost::any and leave the
// types unchanged.
const auto kEntryTemper = MakeType<Temper>();
const auto kEntryDelay = MakeType<Delay3>();
const auto kEntryByte = MakeType<CharOne>();
const auto kEntryTenths = MakeType<Msr_I16D1>();
const auto kEntryTwoBytes = MakeType<Msr_U8D0U8D0>();

TEST(ValueEntry, TextsReadWholeOrNotAtAll) {
    // notAValue means that the text has the wrong form, outOfRange that it is a proper number the
    // type cannot hold. For a byte, 2,5 is therefore notAValue but 256 and -1 are outOfRange, and
    // so is a number too long for an int. The two-byte type reads 1255 as 1 * 1000 + 255; 1256
    // would need 256 in its second byte.
    constexpr auto value = EntryRead::value, notAValue = EntryRead::notAValue, outOfRange = EntryRead::outOfRange;
    // Every case starts from the value 7.
    const ValueEntryCase cases[] = {
        {"a point", kEntryTemper, L"2.5", value, 2.5},
        {"a comma", kEntryTemper, L"2,5", value, 2.5},
        {"blanks around", kEntryTemper, L"  -3,5 ", value, -3.5},
        {"trailing letters", kEntryTemper, L"2,5x", notAValue, 7},
        {"an exponent", kEntryTemper, L"1e1", notAValue, 7},
        {"an exponent with decimals", kEntryTemper, L"2,5E0", notAValue, 7},
        {"a signed exponent", kEntryTemper, L"100e-1", notAValue, 7},
        {"infinity", kEntryTemper, L"inf", notAValue, 7},
        {"a hexadecimal number", kEntryTemper, L"0x1", notAValue, 7},
        {"two decimal points", kEntryTemper, L"1.5.0", notAValue, 7},
        {"a point and a comma", kEntryTemper, L"1,5.0", notAValue, 7},
        {"a sign alone", kEntryTemper, L"-", notAValue, 7},
        {"a point alone", kEntryTemper, L",", notAValue, 7},
        {"a plus sign", kEntryTemper, L"+2,5", value, 2.5},
        {"no whole part", kEntryTemper, L"-,5", value, -0.5},
        {"no decimals after the point", kEntryTemper, L"3.", value, 3},
        {"letters", kEntryTemper, L"abc", notAValue, 7},
        {"nothing", kEntryTemper, L"", notAValue, 7},
        {"two numbers", kEntryTemper, L"2 5", notAValue, 7},
        {"more decimals than the step", kEntryTemper, L"2.55", notAValue, 7},
        {"beyond two bytes", kEntryTemper, L"7000", outOfRange, 7},
        {"a whole count", kEntryByte, L"200", value, 200},
        {"decimals in a count", kEntryByte, L"2,5", notAValue, 7},
        {"an exponent in a count", kEntryByte, L"1e2", notAValue, 7},
        {"beyond one byte", kEntryByte, L"256", outOfRange, 7},
        {"a negative count", kEntryByte, L"-1", outOfRange, 7},
        {"beyond an int", kEntryByte, L"99999999999", outOfRange, 7},
        {"tenths with a comma", kEntryTenths, L"-1,5", value, -1.5},
        {"two small numbers", kEntryTwoBytes, L"1255", value, 1255},
        {"a part beyond a byte", kEntryTwoBytes, L"1256", outOfRange, 7},
        {"seconds as a delay", kEntryDelay, L"90", value, 90},
        {"decimals in a delay", kEntryDelay, L"1,5", notAValue, 7},
        {"a bit", kBit, L"1", value, 1},
        {"two for a bit", kBit, L"2", outOfRange, 7},
    };
    for (const ValueEntryCase& c : cases) {
        // A bit cannot hold 7, so it starts from 0. The comparison is of pointers and works
        // because the cases use the shared kBit itself.
        boost::any read = ValueFromText(*c.type, c.type == kBit ? L"0" : L"7");
        const double start = c.type->ToDouble(read);
        // Both format flags are off, so the texts are read in their plain form.
        EXPECT_EQ(ReadValueEntry(*c.type, c.text, read, false, false), c.result) << c.what;
        // After a refusal the value must be what it was, which shows that nothing is stored before
        // the whole text has been accepted.
        EXPECT_DOUBLE_EQ(c.type->ToDouble(read), c.result == value ? c.number : start) << c.what;
    }
}

TEST(ValueEntry, TimeTextsWhereTheFormatAsksAndSheetTextsOfBits) {
    boost::any delay = kEntryDelay->NewValue();
    // One day, one hour, one minute and one second: 86400 + 3600 + 60 + 1 = 90061.
    EXPECT_EQ(ReadValueEntry(*kEntryDelay, L"1 1:01:01", delay, true, true), EntryRead::value);
    EXPECT_EQ(kEntryDelay->ToDouble(delay), 90061);
    // Without the format flags a time text is refused whole. The looser FromWString would take the
    // 1 before the colon.
    EXPECT_EQ(ReadValueEntry(*kEntryDelay, L"1:30", delay, false, false), EntryRead::notAValue);
    // The start is a proper time, but the x spoils the whole text and the delay keeps its 90061.
    EXPECT_EQ(ReadValueEntry(*kEntryDelay, L"1:3x", delay, true, true), EntryRead::notAValue);
    EXPECT_EQ(kEntryDelay->ToDouble(delay), 90061);

    boost::any hours = kHours->NewValue();
    // Hours are not limited to 24 here: 100 * 3600 = 360000.
    EXPECT_EQ(ReadValueEntry(*kHours, L"100:00:00", hours, true, true), EntryRead::value);
    EXPECT_EQ(kHours->ToDouble(hours), 360000);

    boost::any bit = kBit->NewValue();
    // The formatted reader takes the bit text that ToWStringFmt writes; another word such as yes
    // is refused.
    EXPECT_EQ(ReadValueEntryFmt(*kBit, L"on_", bit), EntryRead::value);
    EXPECT_EQ(kBit->ToDouble(bit), 1);
    EXPECT_EQ(ReadValueEntryFmt(*kBit, L"yes", bit), EntryRead::notAValue);
}

// An operator's locale that writes decimal commas changes nothing.
TEST(ValueEntry, TheProcessLocaleDoesNotMatter) {
    const CommaDecimalLocale comma;
    boost::any read = kEntryTenths->NewValue();
    EXPECT_EQ(ReadValueEntry(*kEntryTenths, L"1.5", read, false, false), EntryRead::value);
    // This is how the test locale would write 1000.5. Its grouping point is not accepted, so the
    // value keeps the 1.5 read before.
    EXPECT_EQ(ReadValueEntry(*kEntryTenths, L"1.000,5", read, false, false), EntryRead::notAValue);
    EXPECT_DOUBLE_EQ(kEntryTenths->ToDouble(read), 1.5);
}

TEST(ValueEntry, TheRangeBoundsOnlyWhenAsked) {
    const CatalogueFolder folder;
    ASSERT_EQ(LoadXMLResourcesCatch(folder.Folder(), false), L"");
    const auto setPoint = MakeType<Temper>(Temper(-30), Temper(30), Temper(2), L"C");
    // The range is given in the target besides the type, and it is narrower than what the type can
    // hold: 40 fits the type but not the range.
    const EntryTarget target{*setPoint, L"Temperature set point", setPoint->MinValue(), setPoint->MaxValue()};
    boost::any value = setPoint->DftValue();
    // An empty optional means accepted. The bound itself, 30, belongs to the range.
    EXPECT_EQ(ReadEntryOrRefuse(target, L"30", value, EntryForm::plain, true), std::nullopt);
    // One tenth above the maximum is refused. The refusal names the parameter, quotes the text as
    // typed, with its comma, and gives the lower bound.
    const std::optional<std::wstring> refused = ReadEntryOrRefuse(target, L"30,1", value, EntryForm::plain, true);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find(L"Temperature set point"), std::wstring::npos) << WStrToStr(*refused);
    EXPECT_NE(refused->find(L"30,1"), std::wstring::npos) << WStrToStr(*refused);
    EXPECT_NE(refused->find(L"-30"), std::wstring::npos) << WStrToStr(*refused);
    // Still the 30 from the first entry, as the refused 30,1 was not stored.
    EXPECT_DOUBLE_EQ(setPoint->ToDouble(value), 30);
    // A value the program showed is read without its range.
    EXPECT_EQ(ReadEntryOrRefuse(target, L"40", value, EntryForm::plain, false), std::nullopt);
    EXPECT_DOUBLE_EQ(setPoint->ToDouble(value), 40);
    // What cannot be read at all is refused either way.
    EXPECT_TRUE(ReadEntryOrRefuse(target, L"abc", value, EntryForm::plain, false));
    EXPECT_DOUBLE_EQ(setPoint->ToDouble(value), 40);
}

}  // namespace
