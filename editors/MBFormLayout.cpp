/*
 * Turns the parameter rows into dialog items in one pass, moving a cursor (x, y) and keeping a row
 * count that decides when the next column starts. The container goes in first with no size and
 * gets its extent last, once the tallest column and the last column's place are known. The control
 * slots keep the index of the input rows, so parameter i is found at slot i even when rows before
 * it are hidden.
 */
#include "editors/MBFormLayout.h"

#include <algorithm>

#include "core/Assertion.h"
#include "core/ConstNumbers.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {
namespace {

using namespace Win;

constexpr uint32_t kContainerStyle = 0x40000048;  // WS_CHILD | DS_SETFONT | DS_FIXEDSYS
constexpr uint32_t kButtonStyle = 0x50010000;     // WS_CHILD | WS_VISIBLE | WS_TABSTOP
constexpr uint32_t kLabelStyle = 0x50000200;      // WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE
constexpr uint32_t kEditStyle = 0x50010006;       // WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_RIGHT
constexpr uint32_t kTickStyle = 0x50010000;       // plus BS_AUTO3STATE or BS_3STATE
constexpr int kButtonRowWidth = 670;
constexpr int kTop = 13;
constexpr int kRowHeight = 9;
constexpr int kLabelWidth = 80;

InterfItem FormItem(int id, int cls, uint32_t style, std::wstring text, int x, int y, int cx, int cy,
                uint32_t exStyle = 0) {
    return InterfItem(id, cls, style, std::move(text), x, y, cx, cy, exStyle, 0, L"");
}

}  // namespace

// A height of -18 gives 18 * 12 / 27 = 8; the integer division drops any fraction.
int FormFontSize(int lfHeight) { return (-lfHeight * 12) / 27; }

MBFormLayout LayOutMBForm(const MBFormInput& input) {
    DRAVENCO_ASSERT(input.buttons.size() == 14, L"The Modbus form has fourteen buttons");
    DRAVENCO_ASSERT(input.rowsPerColumn >= 1, L"At least one row per column");
    MBFormLayout out;
    out.items.push_back(InterfItem(0, 0, kContainerStyle, input.title, 0, 0, 0, 0, 0, input.fontSize,
                                   input.fontName));
    // Nine wide buttons stepping by 62, then five narrow ones stepping by 22.
    for (int k = 0; k < 14; ++k) {
        const bool wide = k < 9;
        const int x = wide ? 2 + 62 * k : 560 + 22 * (k - 9);
        out.items.push_back(FormItem(CI_Ctrl_First + k, CLS_BUTTON, kButtonStyle, input.buttons[k], x, -1,
                                 wide ? 60 : 20, 13));
    }

    const int valueWidth = input.timeAsDHMS ? 50 : 32;
    // The value starts 82 units into the column, so 87 leaves a gap of 5 after it: 82 + 50 + 5 =
    // 137 with time texts.
    const int columnWidth = valueWidth + 87;
    int x = 2, y = kTop, rows = 0, lowest = 0, id = CI_Ctrl_First + 14;
    // Rounding the count up keeps the modulo test below in step after a forced break: with 44 rows
    // per column and 5 placed, it becomes 44, and the new column again holds 44. Before the first
    // row is placed nothing moves, so the first column is not left empty.
    const auto newColumn = [&] {
        if (y == kTop) return;
        x += columnWidth;
        y = kTop;
        rows = (rows + input.rowsPerColumn - 1) / input.rowsPerColumn * input.rowsPerColumn;
    };
    out.controls.assign(input.rows.size(), ControlSlot{});
    for (size_t i = 0; i < input.rows.size(); ++i) {
        const MBFormRow& row = input.rows[i];
        // A hidden row takes no identifiers and no space; its slot keeps the default value.
        if (!row.shown) continue;
        if (row.newColumn || rows % input.rowsPerColumn == 0) newColumn();
        out.items.push_back(FormItem(id++, CLS_STATIC, kLabelStyle, row.label, x, y, kLabelWidth, 10));
        const int valueId = id++;
        if (row.isBit) {
            out.items.push_back(FormItem(valueId, CLS_BUTTON, kTickStyle | (row.editable ? BS_AUTO3STATE : BS_3STATE),
                                     L"", x + 82, y, 9, 10));
        } else {
            out.items.push_back(FormItem(valueId, CLS_EDIT, kEditStyle | (row.editable ? 0 : ES_READONLY), L".", x + 82,
                                     y, valueWidth, 11, WS_EX_CLIENTEDGE));
        }
        out.controls[i] = {valueId, row.isBit};
        y += kRowHeight;
        ++rows;
        lowest = std::max(lowest, y);
    }
    // Taken only after the last push_back, which could have moved the items and left the reference
    // dangling.
    InterfItem& container = out.items.front();
    container.cx_ = std::max(kButtonRowWidth, x + columnWidth);
    container.cy_ = lowest + 1;
    return out;
}

}  // namespace Dravenco
