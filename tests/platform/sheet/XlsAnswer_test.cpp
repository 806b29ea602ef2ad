/*
 * Checks the text form in which a read workbook, or the refusal to read it, is passed on. One test
 * writes sheets out and parses them back without loss. The other holds the parser to a single
 * strict form, so that a damaged or cut answer ends in an exception and not in a smaller workbook.
 */
#include "platform/sheet/XlsAnswer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Dravenco;

namespace {

std::vector<XlsSheet> Sample() {
    XlsSheet first{L"Données \u20ac", {}};
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal.
    first.cells[{1, 1}] = {int32_t(-2147483647 - 1), {}};
    first.cells[{1, 256}] = {0.1, {}};
    // Row 65536 is the last one allowed, as column 256 is above. The line break inside the text
    // works because texts are announced with their length and not ended by a newline.
    first.cells[{65536, 2}] = {std::wstring(L"two\nlines \U0001F600"), {}};
    first.cells[{3, 3}] = {std::wstring(), {}};
    first.cells[{4, 4}] = {-0.0, {}};
    return {first, XlsSheet{L"empty", {}}};
}

TEST(XlsAnswer, SheetsAndRefusalsComeBackExactly) {
    const auto sheets = Sample();
    const XlsAnswer answer = ParseXlsAnswer(XlsAnswerText(sheets));
    EXPECT_FALSE(answer.refusal);
    ASSERT_EQ(answer.sheets.size(), 2u);
    EXPECT_EQ(answer.sheets[0].name, L"Données \u20ac");
    EXPECT_EQ(std::get<int32_t>(answer.sheets[0].cells.at({1, 1}).value), -2147483647 - 1);
    EXPECT_EQ(std::get<double>(answer.sheets[0].cells.at({1, 256}).value), 0.1);
    EXPECT_EQ(std::get<std::wstring>(answer.sheets[0].cells.at({65536, 2}).value), L"two\nlines \U0001F600");
    // Comparing the written forms covers all names and cells at once, the empty text included.
    EXPECT_EQ(XlsAnswerText(answer.sheets), XlsAnswerText(sheets));
    // -0.0 == 0.0 holds, so an ordinary comparison would miss a lost sign.
    EXPECT_TRUE(std::signbit(std::get<double>(answer.sheets[0].cells.at({4, 4}).value)));
    // Doubles travel as the 16 hexadecimal digits of their bits, here a NaN. It needs isnan
    // because a NaN does not equal itself.
    EXPECT_TRUE(std::isnan(std::get<double>(
        ParseXlsAnswer("xlsread 1\nsheet 1\nS\ndouble 1 1 7ff8000000000000\nend\n").sheets[0].cells.at({1, 1}).value)));

    EXPECT_EQ(ParseXlsAnswer(XlsRefusalText("no such file\n")).refusal, "no such file\n");
    EXPECT_TRUE(ParseXlsAnswer("xlsread 1\nend\n").sheets.empty());
}

TEST(XlsAnswer, AnythingOutOfFormIsRefused) {
    const std::string good = XlsAnswerText(Sample());
    // Numbers have one spelling, so 01, +1 and -0 fail, as do capital hexadecimal digits. Cells
    // must come in rising order of row and then column, without repeats, and belong to a sheet. A
    // wrong length fails because no newline follows where the text should end: "SS" announced as 1
    // leaves an S there.
    const char* cases[] = {
        "",
        "xlsread 2\nend\n",
        "xlsread 1\n",
        "xlsread 1\nend",
        "xlsread 1\nend\nend\n",
        "xlsread 1\nend\n\n",
        "xlsread 1\nsheet 2\nS\nend\n",
        "xlsread 1\nsheet 1\nSS\nend\n",
        "xlsread 1\nsheet 3\nS\n",
        "xlsread 1\nsheet 99999999999999999999\nS\nend\n",
        "xlsread 1\nsheet -1\nS\nend\n",
        "xlsread 1\nsheet 01\nS\nend\n",
        "xlsread 1\nsheet +1\nS\nend\n",
        "xlsread 1\nsheet 1\n\xff\nend\n",
        "xlsread 1\nint 1 1 5\nend\n",
        "xlsread 1\nsheet 1\nS\nint 0 1 5\nend\n",
        "xlsread 1\nsheet 1\nS\nint 65537 1 5\nend\n",
        "xlsread 1\nsheet 1\nS\nint 1 257 5\nend\n",
        "xlsread 1\nsheet 1\nS\nint 1 1 2147483648\nend\n",
        "xlsread 1\nsheet 1\nS\nint 1 1 -0\nend\n",
        "xlsread 1\nsheet 1\nS\nint 1 1 5 \nend\n",
        "xlsread 1\nsheet 1\nS\nint 1 1 5\nint 1 1 6\nend\n",
        "xlsread 1\nsheet 1\nS\nint 2 1 5\nint 1 2 6\nend\n",
        "xlsread 1\nsheet 1\nS\ndouble 1 1 3ff\nend\n",
        "xlsread 1\nsheet 1\nS\ndouble 1 1 3FF0000000000000\nend\n",
        "xlsread 1\nsheet 1\nS\ndouble 1 1 3ff0000000000000a\nend\n",
        "xlsread 1\nsheet 1\nS\ntext 1 1 3\nab\nend\n",
        "xlsread 1\nsheet 1\nS\nbool 1 1 1\nend\n",
        "xlsread 1\nrefused 2\nno\nend\n",
        "xlsread 1\nrefused 5\nno\n",
    };
    for (const std::string_view answer : cases)
        EXPECT_THROW(ParseXlsAnswer(answer), std::runtime_error) << testing::PrintToString(std::string(answer));
    // Tries each shorter beginning of a good answer, down to the one that lacks just the final
    // newline, as a writer that stops midway would leave it.
    for (size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_THROW(ParseXlsAnswer(std::string_view(good).substr(0, cut)), std::runtime_error) << cut;
}

}  // namespace
