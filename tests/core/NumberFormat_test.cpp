/*
 * Pins which printf-style wide formats count as taking exactly one double, and what FormatNumber
 * returns for an accepted and for a refused one.
 */
#include <gtest/gtest.h>

#include "core/NumberFormat.h"

using namespace Dravenco;

namespace {

TEST(NumberFormat, OneFloatingConversionWithLiteralTextPasses) {
    for (const wchar_t* format : {L"%5.1f", L"%g", L"%+08.3E", L"T=%-6.2f °C", L"%.0F%%", L"%#G", L"%e"})
        EXPECT_TRUE(IsSingleNumberFormat(format)) << format;
}

TEST(NumberFormat, AnythingThatReadsOrWritesOtherThanOneDoubleIsRefused) {
    for (const wchar_t* format : {L"%s%n", L"%n", L"%d", L"%5.1f%5.1f", L"plain", L"", L"%", L"%5.1", L"%*.*f",
                                  L"%ls", L"%Lf", L"%lf", L"%123f", L"%.100f", L"%5.1f %"})
        EXPECT_FALSE(IsSingleNumberFormat(format)) << format;
}

TEST(NumberFormat, RefusedFormatsFallBackToOneDecimal) {
    // The fallback pads to five characters, so 3.1 gets two blanks in front.
    EXPECT_EQ(FormatNumber(L"%s%n", 3.14159), L"  3.1");
    EXPECT_EQ(FormatNumber(L"%.3f V", 2.5), L"2.500 V");
    // -12.25 is exact in binary, so this is a tie and rounds to the even digit.
    EXPECT_EQ(FormatNumber(L"%5.1f", -12.25), L"-12.2");
}

}  // namespace
