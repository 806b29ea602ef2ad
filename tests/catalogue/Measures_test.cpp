// The byte encodings of the measures: scaling, rounding, sign, the temperature
// wrap and the big-endian order the instruments use.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "catalogue/Measures.h"

using namespace Dravenco;

namespace {

// The bytes are computed while the table is being built, so an encoder that throws ends the test
// before any row is compared.
struct EncodingCase {
    const char* what;
    VUC bytes;
    VUC expected;
};

// A temperature is stored as (t + 55) * 10 in 16 bits: 25.5 gives 805 = 0x0325, and -273.2 gives
// -2182, which wraps to 0xF77A. Generic values subtract their offset first, so 20 with offset -40
// becomes 60 * 10 = 600 = 0x0258. Scaled kinds round to the nearest step, whereas UInt16Measure
// and HourCounter cut the fraction off.
TEST(Measures, EncodersMakeTheInstrumentsBytes) {
    const EncodingCase cases[] = {
        {"Temper 0", Struct2UVector(Temper(0)), {0x02, 0x26}},
        {"Temper -55", Struct2UVector(Temper(-55)), {0x00, 0x00}},
        {"Temper 145", Struct2UVector(Temper(145)), {0x07, 0xD0}},
        {"Temper 25.5", Struct2UVector(Temper(25.5)), {0x03, 0x25}},
        {"Temper -56 wraps into the upper band", Struct2UVector(Temper(-56)), {0xFF, 0xF6}},
        {"Temper -273.2", Struct2UVector(Temper(-273.2)), {0xF7, 0x7A}},
        {"TemperDiff -0.1", Struct2UVector(TemperDiff(-0.1)), {0xFF, 0xFF}},
        {"Humidity 12.34 rounds to the step", Struct2UVector(Humidity(12.34)), {0x00, 0x7B}},
        {"Humidity 12.35 rounds half up", Struct2UVector(Humidity(12.35)), {0x00, 0x7C}},
        {"Humidity above the raw range keeps 16 bits", Struct2UVector(Humidity(6553.6)), {0x00, 0x00}},
        {"Humidity below 0 keeps 16 bits", Struct2UVector(Humidity(-0.1)), {0xFF, 0xFF}},
        {"Msr_kWU16D3 65.535", Struct2UVector(Msr_kWU16D3(65.535)), {0xFF, 0xFF}},
        {"Msr_HzI16D2 -0.01", Struct2UVector(Msr_HzI16D2(-0.01)), {0xFF, 0xFF}},
        {"Msr_HzI16D2 -327.68", Struct2UVector(Msr_HzI16D2(-327.68)), {0x80, 0x00}},
        {"Msr_MWhU16D2 1.5", Struct2UVector(Msr_MWhU16D2(1.5)), {0x00, 0x96}},
        {"Msr_kWhU16D0 300", Struct2UVector(Msr_kWhU16D0(300)), {0x01, 0x2C}},
        {"UInt16Measure 12.9 truncates", Struct2UVector(UInt16Measure(12.9)), {0x00, 0x0C}},
        {"Msr_U8D0U8D0 3012", Struct2UVector(Msr_U8D0U8D0(3012)), {0x03, 0x0C}},
        {"Msr_U8D0U8D0 3011.95", Struct2UVector(Msr_U8D0U8D0(3011.95)), {0x03, 0x0C}},
        {"Msr_U8D0U8D0 255255", Struct2UVector(Msr_U8D0U8D0(255255)), {0xFF, 0xFF}},
        {"Msr_U16D0 -1", Struct2UVector(Msr_U16D0(-1)), {0xFF, 0xFF}},
        {"Msr_I16D2 -0.02", Struct2UVector(Msr_I16D2(-0.02)), {0xFF, 0xFE}},
        {"Msr_I16D1 20 with offset -40", Struct2UVector(Msr_I16D1(20, -40, 1, true)), {0x02, 0x58}},
        {"Delay3 70000", Struct2UVector(Delay3(70000)), {0x01, 0x11, 0x70}},
        {"Delay3 16777216 keeps 24 bits", Struct2UVector(Delay3(16777216)), {0x00, 0x00, 0x00}},
        {"Dy3 16777215", Struct2UVector(Dy3(16777215)), {0xFF, 0xFF, 0xFF}},
        {"HourCounter 3600.9 truncates", Struct2UVector(HourCounter(3600.9)), {0x00, 0x00, 0x0E, 0x10}},
        {"HourCounter -1 keeps 32 bits", Struct2UVector(HourCounter(-1)), {0xFF, 0xFF, 0xFF, 0xFF}},
        {"CharOne 300 keeps 8 bits", Struct2UVector(CharOne(300)), {0x2C}},
        {"bool true", Struct2UVector(true), {0x01}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.bytes, c.expected) << c.what;
}

// Overwrites the raw bytes of a measure and reads its number. The default argument brings the
// scaling of the type itself; passing a measure lets a row choose another offset, number of
// decimals or sign.
template <class T>
double Decoded(const VUC& bytes, T measure = T{}) {
    UVector2Struct(bytes, measure);
    return measure.Number();
}

struct DecodingCase {
    const char* what;
    double number;
    double expected;
};

// The temperature rows pin both sides of the wrap. 0xF779 is still unsigned, 63353 / 10 - 55 =
// 6280.3, while 0xF77A, one higher, is taken as -2182 and gives -218.2 - 55 = -273.2.
TEST(Measures, DecodersGiveTheNumbers) {
    const DecodingCase cases[] = {
        {"Temper 02 26", Decoded<Temper>({0x02, 0x26}), 0.0},
        {"Temper FF F6", Decoded<Temper>({0xFF, 0xF6}), -56.0},
        {"Temper F7 79, top of the lower band", Decoded<Temper>({0xF7, 0x79}), 6280.3},
        {"Temper F7 7A, bottom of the upper band", Decoded<Temper>({0xF7, 0x7A}), -273.2},
        {"Temper FF FF", Decoded<Temper>({0xFF, 0xFF}), -55.1},
        {"TemperDiff FF FF", Decoded<TemperDiff>({0xFF, 0xFF}), -0.1},
        {"Humidity FF FF is never negative", Decoded<Humidity>({0xFF, 0xFF}), 6553.5},
        {"Humidity 00 7B", Decoded<Humidity>({0x00, 0x7B}), 12.3},
        {"PressureDiff 80 00", Decoded<PressureDiff>({0x80, 0x00}), -3276.8},
        {"Msr_kWU16D3 FF FF", Decoded<Msr_kWU16D3>({0xFF, 0xFF}), 65.535},
        {"Msr_HzI16D2 80 00", Decoded<Msr_HzI16D2>({0x80, 0x00}), -327.68},
        {"UInt16Measure FF FF", Decoded<UInt16Measure>({0xFF, 0xFF}), 65535},
        {"Msr_U8D0U8D0 03 0C", Decoded<Msr_U8D0U8D0>({0x03, 0x0C}), 3012},
        {"Msr_I16D2 FF FE", Decoded<Msr_I16D2>({0xFF, 0xFE}), -0.02},
        {"Msr_U16D2 FF FE", Decoded<Msr_U16D2>({0xFF, 0xFE}), 655.34},
        {"Msr_U16D0 FF FF", Decoded<Msr_U16D0>({0xFF, 0xFF}), 65535},
        {"Msr_U16D1 with an I16 scaling", Decoded<Msr_U16D1>({0xFF, 0xFF}, Msr_U16D1(0, 0, 1, true)), -0.1},
        {"Msr_I16D1 offset -40", Decoded<Msr_I16D1>({0x02, 0x58}, Msr_I16D1(0, -40, 1, true)), 20},
        {"Delay3 01 11 70", Decoded<Delay3>({0x01, 0x11, 0x70}), 70000},
        {"HourCounter FF FF FF FF", Decoded<HourCounter>({0xFF, 0xFF, 0xFF, 0xFF}), 4294967295.0},
        {"CharOne FF", Decoded<CharOne>({0xFF}), 255},
    };
    // Decimal fractions are rarely exact in binary, hence the tolerance; it is far below the
    // finest step used here, 0.001.
    for (const auto& c : cases) EXPECT_NEAR(c.number, c.expected, 1e-9) << c.what;
}

TEST(Measures, NewMeasuresHoldZeroBytes) {
    // Zero bytes do not mean the number zero: for a temperature they stand for the bottom of the
    // scale.
    EXPECT_EQ(Temper().Number(), -55.0);
    EXPECT_EQ(Struct2UVector(Temper()), VUC({0, 0}));
    const Msr_I16D3 generic;
    // A generic measure built without arguments takes its decimals and sign from its type, here
    // three decimals and signed.
    EXPECT_EQ(generic.decimals_, 3);
    EXPECT_TRUE(generic.signed_);
    EXPECT_EQ(generic.offset_, 0.0);
    EXPECT_FALSE(Msr_U16D1().signed_);
}

// Each byte holds 0 to 255, the high one counting thousands. 3256 would need 256 in the low byte
// and 256000 would need 256 in the high byte, so both lie just outside.
TEST(Measures, U8D0U8D0RefusesWhatItsRegisterCannotHold) {
    for (double number : {3500.0, 3256.0, 256000.0, -1.0, std::numeric_limits<double>::infinity()})
        EXPECT_THROW(Msr_U8D0U8D0{number}, std::range_error) << number;
    // The range is checked on the rounded number, and -0.05 rounds to 0.
    EXPECT_NO_THROW(Msr_U8D0U8D0{-0.05});
}

// Being out of range and not being finite are handled differently: a large finite number keeps its
// low bits, but NaN and infinity have none to keep. The sum 2^80 + 2^31 at the end fits a double
// exactly, so its low 32 bits are known to be 80 00 00 00.
TEST(Measures, EncodersRefuseNumbersThatAreNotFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The braces matter, since Humidity(nan); as a statement would declare a variable named nan
    // and construct no measure from the number.
    EXPECT_THROW(Humidity{nan}, std::range_error);
    EXPECT_THROW(Temper{-inf}, std::range_error);
    EXPECT_THROW(UInt16Measure{inf}, std::range_error);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_THROW((Msr_I16D2{nan, 0, 2, true}), std::range_error);
    EXPECT_THROW(HourCounter{inf}, std::range_error);
    // Far beyond 64 bits: the low bits are kept, without undefined conversions.
    EXPECT_EQ(Struct2UVector(HourCounter(std::ldexp(1.0, 80) + std::ldexp(1.0, 31))), VUC({0x80, 0, 0, 0}));
}

TEST(Measures, CopyToBytesOfTheWrongSizeIsRefusedAndChangesNothing) {
    Temper temper(12.5);
    try {
        // A temperature takes two bytes; the length must match exactly, so three are refused
        // instead of being cut short.
        UVector2Struct(VUC{1, 2, 3}, temper);
        ADD_FAILURE() << "three bytes went into a temperature";
    } catch (const std::range_error& e) {
        EXPECT_STREQ(e.what(), "In UVector2Struct");
    }
    EXPECT_EQ(Struct2UVector(temper), Struct2UVector(Temper(12.5)));

    CharOne one;
    // In braces the 7 is the content of a single byte; in parentheses it would be a length of
    // seven.
    UVector2Struct(VUC{7}, one);
    EXPECT_EQ(one.Number(), 7);

    // Only the raw bytes travel: the scaling stays with the value.
    Msr_I16D1 scaled(0, -40, 1, true);
    UVector2Struct(VUC{0x02, 0x58}, scaled);
    // 0x0258 is 600, which reads as 20 only as long as offset -40 and one decimal are still in
    // place.
    EXPECT_EQ(scaled.offset_, -40);
    EXPECT_EQ(scaled.decimals_, 1);
}

TEST(Measures, ReaderStoresThroughTheEncoderOrLeavesTheMeasure) {
    Humidity humidity;
    std::wistringstream text(L" 12.5 %");
    text >> humidity;
    EXPECT_EQ(humidity.Number(), 12.5);
    // The reader stops right after the number and leaves the unit to the caller. The unread " %"
    // also keeps the stream from reaching its end, where tellg would return -1.
    EXPECT_EQ(text.str().substr(static_cast<size_t>(text.tellg())), L" %");

    std::wistringstream letters(L"abc");
    letters >> humidity;
    EXPECT_TRUE(letters.fail());
    EXPECT_EQ(humidity.Number(), 12.5);

    // A generic value is read with its own offset, decimals and sign.
    Msr_I16D1 scaled(0, -40, 1, true);
    std::wistringstream number(L"25");
    number >> scaled;
    // (25 + 40) * 10 = 650 = 0x028A.
    EXPECT_EQ(Struct2UVector(scaled), VUC({0x02, 0x8A}));
    EXPECT_DOUBLE_EQ(scaled.Number(), 25);

    // A number the register cannot hold fails like a missing one.
    Msr_U8D0U8D0 pair(3012);
    std::wistringstream tooLow(L"3500");
    // Constructing the measure from 3500 throws std::range_error; through the stream the same
    // number only sets the fail state, and the old 3012 stays.
    tooLow >> pair;
    EXPECT_TRUE(tooLow.fail());
    EXPECT_EQ(pair.Number(), 3012);
}

TEST(MeasureArithmetic, RoundToStepAndPow10) {
    // Halves go towards positive infinity, not away from zero: 12.25 / 0.5 = 24.5 becomes 25
    // steps, and -24.5 becomes -24 steps, or -12.0.
    EXPECT_DOUBLE_EQ(RoundToStep(12.25, 0.5), 12.5);
    EXPECT_DOUBLE_EQ(RoundToStep(-12.25, 0.5), -12.0);
    // Rounding to a step also removes binary noise left by earlier arithmetic.
    EXPECT_DOUBLE_EQ(RoundToStep(0.30000000000000004, 0.001), 0.3);
    EXPECT_EQ(Pow10(0), 1.0);
    EXPECT_EQ(Pow10(3), 1000.0);
}

}  // namespace
