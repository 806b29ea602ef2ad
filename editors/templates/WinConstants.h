#pragma once
// The window, control and notification numbers that run-time dialog templates
// carry: a template states its windows in these terms, and the realised
// controls report back in them.
#include <cstdint>

namespace Dravenco::Win {

// Window styles.
inline constexpr uint32_t WS_POPUP = 0x80000000;
inline constexpr uint32_t WS_CHILD = 0x40000000;
inline constexpr uint32_t WS_VISIBLE = 0x10000000;
inline constexpr uint32_t WS_DISABLED = 0x08000000;
inline constexpr uint32_t WS_BORDER = 0x00800000;
inline constexpr uint32_t WS_DLGFRAME = 0x00400000;
inline constexpr uint32_t WS_CAPTION = WS_BORDER | WS_DLGFRAME;
inline constexpr uint32_t WS_VSCROLL = 0x00200000;
inline constexpr uint32_t WS_HSCROLL = 0x00100000;
inline constexpr uint32_t WS_SYSMENU = 0x00080000;
inline constexpr uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr uint32_t WS_TABSTOP = 0x00010000;
inline constexpr uint32_t WS_MINIMIZEBOX = 0x00020000;  // on a container; a control's WS_GROUP
inline constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000;  // on a container; a control's WS_TABSTOP
inline constexpr uint32_t WS_EX_CLIENTEDGE = 0x00000200;

// Dialog styles.
inline constexpr uint32_t DS_SETFONT = 0x40;
inline constexpr uint32_t DS_MODALFRAME = 0x80;

// Predefined window classes, by ordinal.
inline constexpr int32_t CLS_BUTTON = 0x80;
inline constexpr int32_t CLS_EDIT = 0x81;
inline constexpr int32_t CLS_STATIC = 0x82;
inline constexpr int32_t CLS_COMBOBOX = 0x85;

// Buttons: the kind is the low four bits.
inline constexpr uint32_t BS_TYPEMASK = 0x0F;
inline constexpr uint32_t BS_PUSHBUTTON = 0;
inline constexpr uint32_t BS_DEFPUSHBUTTON = 1;
inline constexpr uint32_t BS_CHECKBOX = 2;
inline constexpr uint32_t BS_AUTOCHECKBOX = 3;
inline constexpr uint32_t BS_3STATE = 5;
inline constexpr uint32_t BS_AUTO3STATE = 6;

// Edits.
inline constexpr uint32_t ES_CENTER = 0x1;
inline constexpr uint32_t ES_RIGHT = 0x2;
inline constexpr uint32_t ES_MULTILINE = 0x4;
inline constexpr uint32_t ES_PASSWORD = 0x20;
inline constexpr uint32_t ES_READONLY = 0x800;
inline constexpr uint32_t ES_WANTRETURN = 0x1000;

// Statics: the alignment is the low two bits.
inline constexpr uint32_t SS_TYPEMASK = 0x1F;
inline constexpr uint32_t SS_CENTER = 0x1;
inline constexpr uint32_t SS_RIGHT = 0x2;
inline constexpr uint32_t SS_CENTERIMAGE = 0x200;
inline constexpr uint32_t SS_SUNKEN = 0x1000;

// Combo boxes: the kind is the low two bits (1 always open, 2 with an edit
// field, 3 a list to choose from).
inline constexpr uint32_t CBS_TYPEMASK = 0x3;
inline constexpr uint32_t CBS_DROPDOWNLIST = 3;
inline constexpr uint32_t CBS_SORT = 0x100;

// Commands that end a modal dialog, and the notification codes that come
// with a control's id.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int BN_CLICKED = 0;
inline constexpr int EN_KILLFOCUS = 0x200;
inline constexpr int EN_CHANGE = 0x300;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_SELENDOK = 9;

}  // namespace Dravenco::Win
