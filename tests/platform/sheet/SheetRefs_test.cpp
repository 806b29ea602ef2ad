/*
 * Checks the conversions between cell references in R1C1 form, in the form Calc uses, and as a
 * NamedRangeRef. Tables of accepted texts are paired with tables of texts that must be refused,
 * and ranges are written out and parsed again. Rows and columns count from 1, and a parsed range
 * always starts at its upper left corner.
 */
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include "platform/sheet/CalcRefs.h"
#include "platform/sheet/SheetRefs.h"

using namespace Dravenco;

TEST(A1CellText, ColumnLettersThenRow) {
    // Letters count in base 26 without a zero: 26 is Z, 27 is AA, 52 is AZ, and 256 = 9 * 26 + 22
    // is IV.
    const struct { int row, column; const wchar_t* text; } cases[] = {
        {5, 1, L"A5"}, {2, 26, L"Z2"}, {3, 27, L"AA3"}, {1, 52, L"AZ1"}, {9, 53, L"BA9"}, {65535, 256, L"IV65535"},
    };
    for (const auto& c : cases) EXPECT_EQ(A1CellText(c.row, c.column), c.text) << c.row << "," << c.column;
}

TEST(ParseRefersToR1C1, RectanglesAndSingleCells) {
    // The sheet part keeps its equals sign and quotes as written. In 'Hot!Cold' the first
    // exclamation mark belongs to the name, so the split has to come at the later one.
    const struct { const wchar_t* text; NamedRangeRef range; } cases[] = {
        {L"=ExportRaw!R4C1:R10C7", {true, L"=ExportRaw", 4, 1, 10, 7}},
        {L"=set!R4C1", {true, L"=set", 4, 1, 4, 1}},
        {L"ExportRaw!R4C1:R4C1", {true, L"ExportRaw", 4, 1, 4, 1}},
        {L"R2C3:R5C9", {true, L"", 2, 3, 5, 9}},
        {L"=S!R10C7:R4C1", {true, L"=S", 4, 1, 10, 7}},  // corners the other way round
        {L"='Hot!Cold'!R1C2", {true, L"='Hot!Cold'", 1, 2, 1, 2}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRefersToR1C1(c.text), c.range) << c.text;
}

TEST(ParseRefersToR1C1, WhatIsNotOneAbsoluteRectangleThrows) {
    // Refused are relative or incomplete corners, a second area, the number zero, negative numbers
    // and a row too large for an int.
    for (const wchar_t* text : {L"=S!R[1]C", L"=S!R1C", L"=S!RC1", L"=S!A1", L"=S!R1C1:", L"", L"=S!", L"=S!R0C1",
                                L"=S!R1C-2", L"=S!R1C1,R2C2", L"=S!R99999999999C1"})
        EXPECT_THROW(ParseRefersToR1C1(text), boost::bad_lexical_cast) << text;
}

TEST(RangeRefText, IsReadBackAsTheSameRange) {
    const NamedRangeRef range{true, L"ExportRaw", 4, 1, 4, 1};
    EXPECT_EQ(RangeRefText(range), L"ExportRaw!R4C1:R4C1");
    EXPECT_EQ(ParseRefersToR1C1(RangeRefText(range)), range);
}

TEST(CalcRefs, BothWaysBetweenR1C1AndCalcForm) {
    const struct { const wchar_t* r1c1; const wchar_t* calc; } cases[] = {
        {L"=ExportRaw!R4C1:R10C7", L"$ExportRaw.$A$4:$G$10"},
        {L"=set!R4C1", L"$set.$A$4"},
        {L"='Daily data'!R2C27:R3C28", L"$'Daily data'.$AA$2:$AB$3"},
        {L"='it''s'!R1C1:R2C2", L"$'it''s'.$A$1:$B$2"},
        {L"='2016'!R1C1:R2C2", L"$'2016'.$A$1:$B$2"},
        {L"='Hot!Cold'!R1C1:R2C2", L"$'Hot!Cold'.$A$1:$B$2"},
    };
    for (const auto& c : cases) {
        const NamedRangeRef range = ParseRefersToR1C1(c.r1c1);
        // A single cell is left out because CalcRangeText writes both corners even then, which the
        // table's short form does not show. The opposite direction is checked for all entries.
        if (range.Rows() > 1) {
            EXPECT_EQ(CalcRangeText(range), c.calc) << c.r1c1;
        }
        EXPECT_EQ(CalcRangeToR1C1(c.calc), c.r1c1) << c.calc;
    }
    // A single cell still goes to Calc as a rectangle of one cell.
    EXPECT_EQ(CalcRangeText(ParseRefersToR1C1(L"=set!R4C1")), L"$set.$A$4:$A$4");
    // Calc may repeat the sheet before the second corner.
    EXPECT_EQ(CalcRangeToR1C1(L"$S.$B$2:$S.$C$3"), L"=S!R2C2:R3C3");
    // Corners in the wrong order are sorted here as well.
    EXPECT_EQ(CalcRangeToR1C1(L"$S.$C$3:$B$2"), L"=S!R2C2:R3C3");
}

TEST(CalcRefs, WhatIsNotOneAbsoluteRectangleIsRefused) {
    // Both corners must be fully absolute, in capitals and on the same sheet. An unclosed quote
    // and a column or row beyond any sheet are refused too. The error is invalid_argument, whereas
    // the R1C1 parser throws bad_lexical_cast.
    for (const wchar_t* text : {L"A1", L"$S.A1", L"$S.$A1", L"$S.$A$1;$S.$B$2", L"$S.$A$1:$T.$B$2", L"=SUM(1)", L"$.$A$1",
                                L"$S.$A$0", L"$S.$a$1", L"", L"$S", L"$'S.$A$1", L"$S.$AAAAAA$1", L"$S.$A$99999999999"})
        EXPECT_THROW(CalcRangeToR1C1(text), std::invalid_argument) << text;
}
