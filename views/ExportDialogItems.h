#pragma once
// The controls of the export and import dialogs' templates: their styles and
// the container, with the dialog font of the program's templates.
#include <cstdint>

#include "editors/templates/InterfItem.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco::ExportDialogItems {

using namespace Win;

inline constexpr uint32_t autoHScroll = 0x80;
inline constexpr uint32_t leftText = 0x20;
inline constexpr uint32_t checkBox = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
inline constexpr uint32_t checkBoxLeftText = checkBox | leftText;
inline constexpr uint32_t label = WS_CHILD | WS_VISIBLE;
inline constexpr uint32_t edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | autoHScroll;
inline constexpr uint32_t multiLineEdit = edit | ES_MULTILINE;
inline constexpr uint32_t dropDownList = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
inline constexpr uint32_t button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
inline constexpr uint32_t defaultButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

// Edits get the sunken border of the template's edits.
inline InterfItem Item(int32_t id, int32_t cls, uint32_t style, const wchar_t* text, int x, int y, int cx, int cy) {
    return InterfItem(id, cls, style, text, x, y, cx, cy, cls == CLS_EDIT ? WS_EX_CLIENTEDGE : 0, 0, L"");
}

inline InterfItem Container(const wchar_t* caption, int cx, int cy) {
    return InterfItem(0, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT | DS_MODALFRAME, caption, 0, 0, cx, cy, 0,
                      8, L"MS Shell Dlg");
}

}  // namespace Dravenco::ExportDialogItems
