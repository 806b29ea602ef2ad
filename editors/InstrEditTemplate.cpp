/*
 * Builds the window of the instrument dialog as a list of items and turns it into template bytes.
 * Small helpers supply the styles and sizes that controls of a kind share. InstrEditTemplate puts
 * the window itself first, then the upper rows, then two blocks made in a loop for the paired
 * tasks, then the plot, print and link rows with the buttons. The ids must match those that the
 * dialog code exchanges and uses to name its fields.
 */
#include "editors/InstrEditTemplate.h"

#include "editors/SmallTemplates.h"
#include "editors/templates/InterfWin.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco {

using namespace Win;
using namespace InstrEditIds;
using SmallTemplates::Caption;

namespace {

constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
// The columns just clear each other: labels end at 7 + 54 = 61, left fields run from 62 to 152,
// right fields from 156 to 246, inside the window's width of 251.
constexpr int kLabelX = 7, kLabelW = 54, kLeftX = 62, kRightX = 156, kFieldW = 90;

InterfItem Item(int id, int cls, uint32_t style, const wchar_t* text, int x, int y, int cx, int cy) {
    return InterfItem(id, cls, kChild | style, text, x, y, cx, cy, 0, 0, L"");
}
// Shifted down by 2 with a height of 8, the text sits in the middle of the 12-high edit given the
// same y.
InterfItem Label(int id, const wchar_t* text, int x, int y, int cx) { return Item(id, CLS_STATIC, 0, text, x, y + 2, cx, 8); }
InterfItem Edit(int id, int x, int y, int cx, uint32_t style = 0) {
    return Item(id, CLS_EDIT, WS_BORDER | WS_TABSTOP | style, L"", x, y, cx, 12);
}
InterfItem Box(int id, const wchar_t* text, int x, int y, int cx) {
    return Item(id, CLS_BUTTON, WS_TABSTOP | BS_AUTOCHECKBOX, text, x, y, cx, 10);
}
// The buttons form one column from 190 to 244, which is also the right edge of the name and copy
// link edits.
InterfItem Button(int id, const wchar_t* text, int y, uint32_t style = BS_PUSHBUTTON) {
    return Item(id, CLS_BUTTON, WS_TABSTOP | style, text, 190, y, 54, 14);
}

}  // namespace

VUC InstrEditTemplate() {
    // The first item describes the window and its font; the controls must follow it. The address
    // edit is disabled, as it is only shown.
    std::vector<InterfItem> items{
        InterfItem(0, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, L"Edit Instrument", 0, 0,
                   251, 355, 0, 8, L"MS Shell Dlg"),
        Caption(32824, L"CTW_ID_EDINSTR_INSTR_NR", kLabelX, 7, 60),
        Edit(kAddress, 70, 7, 30, WS_DISABLED),
        Caption(32825, L"CTW_ID_EDINSTR_NAME", kLabelX, 22, 40),
        Edit(kName, 50, 22, 194),
        Box(kActive, L"Active", kLabelX, 38, 100),
        Label(1141, L"Copy basic options from instrument nr.:", kLabelX, 52, 185),
        Edit(kCopyBas, 200, 52, 44),
        Label(1133, L"Copy advanced options from instrument nr.:", kLabelX, 66, 185),
        Edit(kCopyAdv, 200, 66, 44),
        Label(1143, L"Copy sub network from instrument nr.:", kLabelX, 80, 185),
        Edit(kCopySub, 200, 80, 44),
        Label(1120, L"--- readings", kLeftX, 98, kFieldW),
        Label(1121, L"settings ---", kRightX, 98, kFieldW),
    };
    // One block per pair of tasks: readings and settings, then the same two
    // into the history files, the settings column sharing the row captions.
    struct Pair {
        int r, r2, t, t2, s, s2, n, n2, labelS, labelN;
        const wchar_t *textR, *textT, *tokenS, *tokenN;
    };
    // Filled by position, ten ids and then four texts, so two swapped ids would still compile. The
    // label ids 32826 to 32829 are also used to name the fields in the dialog's messages.
    const Pair pairs[] = {
        {kXr, kYr, kXt, kYt, kXs, kYs, kXn, kYn, 32826, 32827, L"Periodic reception", L"Reception at startup",
         L"CTW_ID_EDINSTR_READ_INT", L"CTW_ID_EDINSTR_READ_NEXT"},
        {kGr, kHr, kGt, kHt, kGs, kHs, kGn, kHn, 32828, 32829, L"Periodic registration", L"Registration at startup",
         L"CTW_ID_EDINSTR_REG_INT", L"CTW_ID_EDINSTR_REG_NEXT"},
    };
    // Each block ends at y + 54 and the step is 60, which leaves a gap of 6. The blocks start at
    // 112 and 172, and y ends at 232.
    int y = 112;
    for (const Pair& p : pairs) {
        items.push_back(Box(p.r, p.textR, kLeftX, y, kFieldW));
        items.push_back(Box(p.r2, p.textR, kRightX, y, kFieldW));
        items.push_back(Box(p.t, p.textT, kLeftX, y + 12, kFieldW));
        items.push_back(Box(p.t2, p.textT, kRightX, y + 12, kFieldW));
        items.push_back(Caption(p.labelS, p.tokenS, kLabelX, y + 26, kLabelW));
        items.push_back(Edit(p.s, kLeftX, y + 26, kFieldW));
        items.push_back(Edit(p.s2, kRightX, y + 26, kFieldW));
        items.push_back(Caption(p.labelN, p.tokenN, kLabelX, y + 42, kLabelW));
        items.push_back(Edit(p.n, kLeftX, y + 42, kFieldW));
        items.push_back(Edit(p.n2, kRightX, y + 42, kFieldW));
        y += 60;
    }
    // These rows have fixed positions that begin at 232, where the loop stops; another pair or a
    // taller block means moving them and the window's height of 355. Boxes and edits end at 152,
    // which leaves room for the buttons at 190.
    const InterfItem tail[] = {
        Box(kVr, L"Periodic plot update", kLabelX, 232, 145),
        Caption(32830, L"CTW_ID_EDINSTR_UPD_INT", kLabelX, 246, kLabelW),
        Edit(kVs, kLeftX, 246, kFieldW),
        Caption(32831, L"CTW_ID_EDINSTR_UPD_NEXT", kLabelX, 262, kLabelW),
        Edit(kVn, kLeftX, 262, kFieldW),
        Box(kPr, L"Periodic plot print", kLabelX, 280, 145),
        Caption(32832, L"CTW_ID_EDINSTR_PRINT_INT", kLabelX, 294, kLabelW),
        Edit(kPs, kLeftX, 294, kFieldW),
        Caption(32833, L"CTW_ID_EDINSTR_PRINT_NEXT", kLabelX, 310, kLabelW),
        Edit(kPn, kLeftX, 310, kFieldW),
        Box(kOnLinkAlarm, L"Lost link alarm enable", kLabelX, 326, 145),
        Caption(32834, L"CTW_ID_EDINSTR_LOST_LINK_TO", kLabelX, 340, kLabelW),
        Edit(kLostLinkDelay, kLeftX, 339, kFieldW),
        Button(IDOK, L"OK", 232, BS_DEFPUSHBUTTON),
        Button(IDCANCEL, L"Cancel", 250),
        Button(kDefault, L"Default", 268),
        Button(kMore, L"More", 300),
        Button(kModbus, L"Modbus", 318),
    };
    items.insert(items.end(), std::begin(tail), std::end(tail));
    return InterfWin(std::move(items)).WinTemplate();
}

}  // namespace Dravenco
