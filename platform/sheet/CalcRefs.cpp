/*
 * Converts named-range references between the R1C1 form and Calc's absolute form. CalcRangeText
 * strips the sheet text to its plain name, requotes it and writes both corners with "$" signs.
 * CalcRangeToR1C1 goes the other way: it cuts the text at the dot and the colon, parses each
 * corner with ParseCalcCell and rebuilds the reference. In both directions the sheet name passes
 * through its unquoted form, so names compare equal however they were quoted.
 */
#include "platform/sheet/CalcRefs.h"

#include <stdexcept>
#include <utility>

#include "core/Utf8WStreamBuf.h"

namespace Dravenco {
namespace {

// A doubled quote inside counts as one: 'It''s' becomes It's. Text without a quote at both ends
// comes back unchanged.
std::wstring Unquoted(std::wstring name) {
    if (name.size() < 2 || name.front() != L'\'' || name.back() != L'\'') return name;
    std::wstring plain;
    for (size_t i = 1; i + 1 < name.size(); ++i) {
        plain += name[i];
        if (name[i] == L'\'' && name[i + 1] == L'\'') ++i;
    }
    return plain;
}

// ASCII letters, digits and "_", not starting with a digit: the same answer in every locale.
bool PlainWord(const std::wstring& name) {
    const auto plain = [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_';
    };
    // An empty name is not a plain word either, so Quoted gives it a pair of quotes.
    if (name.empty() || (name[0] >= L'0' && name[0] <= L'9')) return false;
    for (wchar_t c : name)
        if (!plain(c)) return false;
    return true;
}

// Both forms quote a name that is not a plain word, doubling its quotes.
std::wstring Quoted(const std::wstring& name) {
    if (PlainWord(name)) return name;
    std::wstring quoted = L"'";
    for (wchar_t c : name) {
        quoted += c;
        if (c == L'\'') quoted += c;
    }
    return quoted + L"'";
}

std::wstring CalcCell(int row, int column) {
    const std::wstring a1 = A1CellText(row, column);
    // A1CellText puts the letters first, so the first digit is where the row starts: "B4" splits
    // into "B" and "4" and gives "$B$4".
    const auto digits = a1.find_first_of(L"0123456789");
    return L"$" + a1.substr(0, digits) + L"$" + a1.substr(digits);
}

// Takes the whole reference, not the corner that failed, so the message shows what the caller
// passed in.
[[noreturn]] void NotOneRectangle(const std::wstring& text) {
    throw std::invalid_argument("Not one rectangle of cells: \"" + WideToUtf8(text) + "\"");
}

// "$B$12" into row 12, column 2.
void ParseCalcCell(const std::wstring& text, const std::wstring& whole, int& row, int& column) {
    size_t i = 0;
    if (i >= text.size() || text[i++] != L'$') NotOneRectangle(whole);
    column = 0;
    for (; i < text.size() && text[i] >= L'A' && text[i] <= L'Z'; ++i) {
        // Letters are digits from 1 to 26 in base 26: "AB" is 1 * 26 + 2 = 28, and "XFD" reaches
        // the limit of 16384. Checking the limit inside the loop stops a long run of letters
        // before the int can overflow; the row loop does the same.
        column = column * 26 + (text[i] - L'A' + 1);
        if (column > 16384) NotOneRectangle(whole);
    }
    if (column == 0 || i >= text.size() || text[i++] != L'$') NotOneRectangle(whole);
    row = 0;
    const size_t digits = i;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        row = row * 10 + (text[i] - L'0');
        if (row > 1048576) NotOneRectangle(whole);
    }
    // At least one digit, nothing after the last one, and no row 0.
    if (i == digits || i != text.size() || row == 0) NotOneRectangle(whole);
}

}  // namespace

std::wstring SheetNameOf(const NamedRangeRef& range) {
    std::wstring sheet = range.sheet;
    if (!sheet.empty() && sheet[0] == L'=') sheet.erase(0, 1);
    return Unquoted(sheet);
}

std::wstring CalcRangeText(const NamedRangeRef& range) {
    return L"$" + Quoted(SheetNameOf(range)) + L"." + CalcCell(range.firstRow, range.firstCol) + L":" +
           CalcCell(range.lastRow, range.lastCol);
}

std::wstring CalcRangeToR1C1(const std::wstring& calcText) {
    if (calcText.size() < 2 || calcText[0] != L'$') NotOneRectangle(calcText);
    // The sheet name ends at the first dot outside quotes.
    size_t dot = 1;
    // A doubled quote flips the flag twice and leaves it as it was, so a dot in 'a''b.c' still
    // counts as quoted.
    for (bool quoted = false; dot < calcText.size() && (quoted || calcText[dot] != L'.'); ++dot)
        if (calcText[dot] == L'\'') quoted = !quoted;
    if (dot >= calcText.size() || dot == 1) NotOneRectangle(calcText);
    const std::wstring sheet = Unquoted(calcText.substr(1, dot - 1));
    std::wstring cells = calcText.substr(dot + 1);
    // Calc repeats the sheet before the second corner when it names one: "$S.$A$1:$S.$B$2".
    const auto colon = cells.find(L':');
    NamedRangeRef range{true, L"=" + Quoted(sheet)};
    ParseCalcCell(cells.substr(0, colon), calcText, range.firstRow, range.firstCol);
    if (colon == std::wstring::npos) {
        range.lastRow = range.firstRow;
        range.lastCol = range.firstCol;
    } else {
        std::wstring second = cells.substr(colon + 1);
        // A cell holds no dot, so the last one ends the repeated sheet name, even when that name
        // has dots of its own. Both corners must name the same sheet.
        if (const auto secondDot = second.rfind(L'.'); secondDot != std::wstring::npos) {
            if (Unquoted(second.substr(1, secondDot - 1)) != sheet) NotOneRectangle(calcText);
            second = second.substr(secondDot + 1);
        }
        ParseCalcCell(second, calcText, range.lastRow, range.lastCol);
        // Rows and columns are ordered separately: "$G$4:$A$10" keeps rows 4 to 10 and turns
        // columns 7 and 1 into 1 to 7.
        if (range.lastRow < range.firstRow) std::swap(range.firstRow, range.lastRow);
        if (range.lastCol < range.firstCol) std::swap(range.firstCol, range.lastCol);
    }
    // A single cell is written with one corner, as in "=S!R2C2", because RangeRefText would repeat
    // it.
    if (range.lastRow == range.firstRow && range.lastCol == range.firstCol)
        return range.sheet + L"!R" + std::to_wstring(range.firstRow) + L"C" + std::to_wstring(range.firstCol);
    return RangeRefText(range);
}

}  // namespace Dravenco
