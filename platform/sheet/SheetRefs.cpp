/*
 * Parses R1C1 references into rectangles and writes rectangles and cells back as text.
 * ParseRefersToR1C1 splits off the sheet and hands each corner to ParseR1C1Cell, which leaves the
 * checking of numbers to PositiveNumber.
 */
#include "platform/sheet/SheetRefs.h"

#include <utility>

#include <boost/lexical_cast.hpp>

namespace Dravenco {
namespace {

// The cast takes the whole text or throws, so "", "[1]" and "4x" fail there; 0 and negative
// numbers get the same exception here.
int PositiveNumber(const std::wstring& digits) {
    const int number = boost::lexical_cast<int>(digits);
    if (number < 1) throw boost::bad_lexical_cast(typeid(std::wstring), typeid(int));
    return number;
}

}  // namespace

void ParseR1C1Cell(const std::wstring& text, int& row, int& column) {
    const auto c = text.find(L'C');
    if (text.empty() || text[0] != L'R' || c == std::wstring::npos)
        throw boost::bad_lexical_cast(typeid(std::wstring), typeid(int));
    row = PositiveNumber(text.substr(1, c - 1));
    column = PositiveNumber(text.substr(c + 1));
}

NamedRangeRef ParseRefersToR1C1(const std::wstring& text) {
    NamedRangeRef range;
    std::wstring cells = text;
    if (const auto bang = text.rfind(L'!'); bang != std::wstring::npos) {
        range.sheet = text.substr(0, bang);
        cells = text.substr(bang + 1);
    }
    const auto colon = cells.find(L':');
    // Without a colon the count is npos, and substr takes the whole text.
    ParseR1C1Cell(cells.substr(0, colon), range.firstRow, range.firstCol);
    if (colon == std::wstring::npos) {
        range.lastRow = range.firstRow;
        range.lastCol = range.firstCol;
    } else {
        ParseR1C1Cell(cells.substr(colon + 1), range.lastRow, range.lastCol);
        // Corners given the other way round still name the same rectangle.
        if (range.lastRow < range.firstRow) std::swap(range.firstRow, range.lastRow);
        if (range.lastCol < range.firstCol) std::swap(range.firstCol, range.lastCol);
    }
    range.valid = true;
    return range;
}

std::wstring RangeRefText(const NamedRangeRef& range) {
    return range.sheet + L"!R" + std::to_wstring(range.firstRow) + L"C" + std::to_wstring(range.firstCol) + L":R" +
           std::to_wstring(range.lastRow) + L"C" + std::to_wstring(range.lastCol);
}

std::wstring A1CellText(int row, int column) {
    std::wstring letters;
    // Letters run from 1 to 26 with no zero, hence the column - 1. Column 27 gives 26 % 26 = 0,
    // "A", then 26 / 26 = 1, another "A": "AA". Column 52 gives "AZ".
    for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), wchar_t(L'A' + (column - 1) % 26));
    return letters + std::to_wstring(row);
}

}  // namespace Dravenco
