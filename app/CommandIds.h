#pragma once
// Command ids of the menus, the toolbar and the status panes: the program's
// own numbers, kept so that scripts and documents speak of the same commands.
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

// The toolkit takes ids below 0x8000 only: the program's ids from 0x8000 (its
// own commands) and from 0xE000 (the standard commands) are moved below it at
// the edge, keeping their order, so a range stays a range.
constexpr int WxId(int id) {
    if (id >= 0xE000) return id - 0xE000 + 0x6000;
    if (id >= 0x8000) return id - 0x8000 + 0x4000;
    return id;
}
constexpr int ProgramId(int wxId) {
    if (wxId >= 0x6000) return wxId - 0x6000 + 0xE000;
    if (wxId >= 0x4000) return wxId - 0x4000 + 0x8000;
    return wxId;
}

}  // namespace Dravenco::Cmd
