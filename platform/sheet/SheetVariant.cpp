/*
 * Makes cell values, turns them into text and keeps them in rectangular blocks. A block is one
 * vector, row after row, and MatrixPut and MatrixGet share the same bounds test and index formula.
 */
#include "platform/sheet/SheetVariant.h"

#include <algorithm>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace Dravenco {
namespace {

// Joins several lambdas into one visitor by inheriting all their call operators.
template <typename... Fs> struct Overloaded : Fs... { using Fs::operator()...; };
template <typename... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

// Precision 0 keeps the stream's default.
template <typename T> std::wstring Streamed(const T& value, int precision = 0) {
    std::wostringstream stream;
    if (precision) stream << std::setprecision(precision);
    stream << value;
    return stream.str();
}

bool Inside(const VariantMatrix& matrix, int i, int j) {
    return i >= 0 && j >= 0 && i < matrix.rows && j < matrix.columns;
}

}  // namespace

SheetVariant VariantFromText(const std::wstring& text) { return text; }
SheetVariant VariantFromInt(int32_t value) { return value; }
SheetVariant VariantFromDouble(double value) { return value; }

// An exact overload wins over the generic one at the end, which is left with the six integer kinds
// of 16 to 64 bits. The casts to char matter: a wide stream would print a signed or unsigned char
// as a number, 65 instead of "A". At 16 digits 0.1 stays "0.1"; 17 would show 0.10000000000000001.
std::wstring VariantToText(const SheetVariant& value) {
    return std::visit(
        Overloaded{
            [](std::monostate) { return std::wstring(); },
            [](SheetNull) { return std::wstring(); },
            [](signed char c) { return Streamed(static_cast<char>(c)); },
            [](unsigned char c) { return Streamed(static_cast<char>(c)); },
            [](float f) { return Streamed(f, 7); },
            [](double d) { return Streamed(d, 16); },
            [](const std::wstring& text) { return text; },
            [](bool b) { return std::wstring(b ? L"1" : L"0"); },
            [](SheetDate) -> std::wstring { throw std::range_error(""); },
            [](auto integer) { return Streamed(integer); },
        },
        value);
}

VariantMatrix MakeVariantMatrix(int rows, int columns) {
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    // The cast comes before the product, so a large block does not overflow int.
    return {rows, columns, std::vector<SheetVariant>(static_cast<size_t>(rows) * columns)};
}

void MatrixPut(VariantMatrix& matrix, int i, int j, SheetVariant value) {
    if (Inside(matrix, i, j)) matrix.cells[static_cast<size_t>(i) * matrix.columns + j] = std::move(value);
}

SheetVariant MatrixGet(const VariantMatrix& matrix, int i, int j) {
    return Inside(matrix, i, j) ? matrix.cells[static_cast<size_t>(i) * matrix.columns + j] : SheetVariant();
}

}  // namespace Dravenco
