#pragma once
// Command ids of the menus, the toolbar and the status panes: the program's
// own numbers, kept so that scripts and documents speak of the same commands.
#include "ui/WxIds.h"

namespace Dravenco::Cmd {

enum : int {
    ThereIsAPost = 136,
    EditEdit = 32771,
    EditAdd = 32772,
    EditRemove = 32773,
    EditGlobal = 32774,
    EditRx = 32775,
    EditTroubleshootSComm = 32776,
    EditProgram = 32777,
    ViewOptions = 32800,
    ViewStatus = 32801,
    ViewGraphic = 32802,
    ViewRxStatus = 32803,
    ViewCloseStatus = 32804,
    EditFontOption = 32805,
    EditFontForStatus = 32806,
    EditFontForGraph = 32807,
    EditLogin = 32808,
    EditChangePass = 32809,
    RxPane = 32810,
    LogPane = 32811,
    GraphLineThickness = 32812,
    EditDateFormat = 32813,
    EditGraphicDateAngle = 32814,
    EditDateRightAlign = 32815,
    GraphicNumberFormat = 32816,
    EditGraphicSpacing = 32817,
    EditLanguage = 32821,
    EditFontForProgram = 32851,
    EditChangePassSup = 32852,
    EditLoginSup = 32853,
    EditRowsPerColumn = 32854,
    EditTimeIntervalsAsDhms = 32855,
    InstrumentUserManual = 32856,
    EditModifyTheAlarmProgr = 32857,
    EditTestTheAlarmProgr = 32858,
    KaltanoMonitorHelp = 32859,
    ViewExportExcel = 32860,
    ShowPyGUI = 32869,
    PythonAPIHelp = 32870,
    WindowClose = 32871,  // the active tab, as its close control and Ctrl+F4 do
    FileNew = 57600,
    FileOpen = 57601,
    FileClose = 57602,
    FileSave = 57603,
    FileSaveAs = 57604,
    FilePrintSetup = 57606,
    FilePrint = 57607,
    FilePrintDirect = 57608,
    FilePrintPreview = 57609,
    RecentFile1 = 57616,  // and the fifteen after it
    EditCopy = 57634,
    EditCut = 57635,
    EditPaste = 57637,
    EditUndo = 57643,
    WindowNew = 57648,
    AppAbout = 57664,
    AppExit = 57665,
    ViewToolbar = 59392,
    ViewStatusBar = 59393,
};

inline constexpr int kRecentFiles = 16;

using Dravenco::ProgramId;
using Dravenco::WxId;

}  // namespace Dravenco::Cmd
