/*
 * Makes the items a small dialog template is put together from, with positions and sizes in dialog
 * units.
 */
#include "editors/SmallTemplates.h"

#include "core/Dictionary.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco::SmallTemplates {

using namespace Win;

InterfItem Container(const wchar_t* caption, int cx, int cy) {
    return InterfItem(0, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, caption, 0, 0, cx, cy, 0,
                      8, L"MS Shell Dlg");
}

InterfItem Control(int id, int cls, uint32_t style, const std::wstring& text, int x, int y, int cx, int cy) {
    return InterfItem(id, cls, WS_CHILD | WS_VISIBLE | style, text, x, y, cx, cy, 0, 0, L"");
}

InterfItem Caption(int id, const wchar_t* token, int x, int y, int cx) {
    // Two units down centres the 8-unit label on a 12-unit field in the same row: at y 20 it
    // covers 22 to 30.
    return Control(id, CLS_STATIC, 0, Translate(token), x, y + 2, cx, 8);
}

void OkCancel(std::vector<InterfItem>& items, int x, int y) {
    items.push_back(Control(IDOK, CLS_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, L"OK", x, y, 50, 14));
    // 18 units down leaves a gap of 4 below the 14-unit OK button.
    items.push_back(Control(IDCANCEL, CLS_BUTTON, WS_TABSTOP, L"Cancel", x, y + 18, 50, 14));
}

}  // namespace Dravenco::SmallTemplates
