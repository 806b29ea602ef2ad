#pragma once
// Fixed texts of the user interface that are not translated, the version
// line, and the names of the spreadsheet exports.
#include <string>

#include "core/Version.h"

namespace Dravenco {

inline const std::wstring ProductCodeText = L"X571M";

// The About box and the spreadsheet exports.
inline std::wstring VersionLine() { return L"doc " + ProductCodeText + VersionTag(); }

inline const std::wstring CW_Pane_Rx = L"RX";
inline const std::wstring CW_Pane_Log = L"LOG";
inline const std::wstring CW_Pane_Log_Supervisor = L"LOG2";
inline const std::wstring CW_No_Text = L"???";
inline const std::wstring CW_Not_Available = L"***";
inline const std::wstring CW_Check_Set = L"1";
inline const std::wstring CW_Check_Clear = L"0";
inline const std::wstring CW_Pdu_Group_Separator = L" ";
inline const std::wstring CW_Dialog_Face = L"Arial";
inline const std::wstring CW_Grid_Face = L"Arial";
inline const std::wstring CW_Modbus_Heading = L"Modbus";
inline const std::wstring CW_Empty;

// Navigation and step buttons of the instrument windows and the option grids.
inline const std::wstring CW_Button_First = L"|<";
inline const std::wstring CW_Button_Previous = L"<";
inline const std::wstring CW_Button_Next = L">";
inline const std::wstring CW_Button_Last = L">|";
inline const std::wstring CW_Button_Plus = L"+";
inline const std::wstring CW_Button_Minus = L"-";
inline const std::wstring CW_Button_Fit = L"|->|";

// Spreadsheet exports.
inline const std::wstring CW_Sheet_Raw = L"ExportRaw";
inline const std::wstring CW_Sheet_Ser = L"ExportSer";
inline const std::wstring CW_Sheet_Set = L"set";
inline const std::wstring CW_Range_Raw = L"RangeRaw";
inline const std::wstring CW_Range_Ser = L"RangeSer";
inline const std::wstring CW_Range_Set = L"RangeSet";
inline const std::wstring CW_Range_Set_Imp = L"RangeSetImp";
inline const std::wstring CW_Range_Raw_Heading = L"RangeRawH";
inline const std::wstring CW_Range_Ser_Heading = L"RangeSerH";
inline const std::wstring CW_Range_Set_Heading = L"RangeSetH";
inline const std::wstring CW_Heading_Ref = L"Ref";
inline const std::wstring CW_Heading_C_Time = L"C time";
inline const std::wstring CW_Heading_ISO = L"ISO";
inline const std::string CN_Sheet_Date_Format = "YYYY-MM-DD hh:mm:ss";

}  // namespace Dravenco
