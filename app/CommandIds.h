#pragma once
// Command ids of the menus, the toolbar and the status panes: the program's
// own numbers, kept so that scripts and documents speak of the same commands.
#include "ui/WxIds.h"

namespace Dravenco::Cmd {

enum : int {
    ThereIsAPost = 136,
    RxPane = 32810,
    LogPane = 32811,
    InstrumentUserManual = 32856,
    KaltanoMonitorHelp = 32859,
    ShowPyGUI = 32869,
    PythonAPIHelp = 32870,
    FileNew = 57600,
    FileOpen = 57601,
    FileClose = 57602,
    FileSave = 57603,
    FileSaveAs = 57604,
    FilePrintSetup = 57606,
    FilePrintDirect = 57608,
    RecentFile1 = 57616,  // and the fifteen after it
    EditCopy = 57634,
    EditCut = 57635,
    EditPaste = 57637,
    WindowCascade = 57650,
    WindowTileHorz = 57651,
    AppAbout = 57664,
    AppExit = 57665,
    ViewToolbar = 59392,
    ViewStatusBar = 59393,
};

inline constexpr int kRecentFiles = 16;

using Dravenco::ProgramId;
using Dravenco::WxId;

}  // namespace Dravenco::Cmd
