/*
 * Checks how cell values turn into text and how a matrix of them is filled and read. VariantToText
 * takes empty values, numbers, characters, texts and booleans but refuses a date. The matrix
 * helpers accept indices outside the matrix without throwing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "platform/sheet/SheetVariant.h"

using namespace Dravenco;

TEST(VariantToText, EveryKindItTakes) {
    // A float is written with up to 7 significant digits and a double with up to 16, without
    // trailing zeros: 25569.041666666668 becomes 25569.04166666667, and 12.5 stays short.
    // Character types give the character, not its code, and booleans give 1 or 0.
    const struct { SheetVariant value; const wchar_t* text; } cases[] = {
        {SheetVariant(), L""},
        {SheetNull{}, L""},
        {int16_t(-7), L"-7"},
        {VariantFromInt(123456), L"123456"},
        {int64_t(1) << 40, L"1099511627776"},
        {uint16_t(65535), L"65535"},
        {uint32_t(4000000000u), L"4000000000"},
        {std::numeric_limits<uint64_t>::max(), L"18446744073709551615"},
        {static_cast<signed char>('x'), L"x"},
        {static_cast<unsigned char>('Y'), L"Y"},
        {1.0f / 3, L"0.3333333"},
        {VariantFromDouble(1.0 / 3), L"0.3333333333333333"},
        {VariantFromDouble(25569.041666666668), L"25569.04166666667"},
        {VariantFromDouble(12.5), L"12.5"},
        {VariantFromText(L"ExportRaw"), L"ExportRaw"},
        {true, L"1"},
        {false, L"0"},
    };
    for (const auto& c : cases) EXPECT_EQ(VariantToText(c.value), c.text) << c.value.index();
}

TEST(VariantToText, AnUnsupportedKindThrowsRangeError) {
    EXPECT_THROW(VariantToText(SheetDate{42000.5}), std::range_error);
}

TEST(VariantMatrix, RowMajorAndOutsideIndicesIgnored) {
    VariantMatrix matrix = MakeVariantMatrix(3, 2);
    EXPECT_EQ(matrix.cells.size(), 6u);
    for (const auto& cell : matrix.cells) EXPECT_TRUE(std::holds_alternative<std::monostate>(cell));
    // Indices count from 0 and cells lie row by row, so (2, 1) in two columns is cells[2 * 2 + 1],
    // the last of the six.
    MatrixPut(matrix, 2, 1, VariantFromInt(21));
    MatrixPut(matrix, 0, 1, VariantFromText(L"b"));
    MatrixPut(matrix, 3, 0, VariantFromInt(99));  // beyond the rows: dropped
    MatrixPut(matrix, 0, -1, VariantFromInt(99));
    EXPECT_EQ(VariantToText(MatrixGet(matrix, 2, 1)), L"21");
    EXPECT_EQ(VariantToText(matrix.cells[5]), L"21");
    EXPECT_EQ(VariantToText(matrix.cells[1]), L"b");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(MatrixGet(matrix, 3, 0)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(MatrixGet(matrix, 0, 2)));

    // A negative size counts as zero and must not reach the allocation as a huge unsigned number.
    const VariantMatrix none = MakeVariantMatrix(-1, 4);
    EXPECT_EQ(none.rows, 0);
    EXPECT_TRUE(none.cells.empty());
}
