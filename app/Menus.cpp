#include "app/Menus.h"

#include <span>

#include "app/CommandIds.h"
#include "core/Dictionary.h"
#include "ui/StringClass.h"
#include "ui/StringTable.h"

namespace Dravenco {
namespace {

// One item of a popup, in the order the popup shows them. The built-in label
// carries the shortcut; the frames relabel an item that has a token from the
// dictionary (the document's items are labelled by their state handlers).
struct MenuEntry {
    int id;  // 0: a separator
    const wchar_t* label = L"";
    const wchar_t* token = nullptr;
    wxItemKind kind = wxITEM_NORMAL;
};

constexpr MenuEntry separator{0};

// The document's File popup adds closing and saving to the frame's own; the
// recent files come between the separators before Exit (see RecentFiles).
constexpr MenuEntry kFileStart[] = {
    {Cmd::FileNew, L"&New\tCtrl+N", L"CTW_ID_FILE_NEW"},
    {Cmd::FileOpen, L"&Open...\tCtrl+O", L"CTW_ID_FILE_OPEN"},
};
constexpr MenuEntry kDocumentFileMiddle[] = {
    {Cmd::FileClose, L"&Close", L"CTW_ID_FILE_CLOSE"},
    {Cmd::FileSave, L"&Save\tCtrl+S", L"CTW_ID_FILE_SAVE"},
    {Cmd::FileSaveAs, L"Save &As...", L"CTW_ID_FILE_SAVE_AS"},
    separator,
    {Cmd::FilePrint, L"&Print...\tCtrl+P", L"CTW_ID_FILE_PRINT"},
    {Cmd::FilePrintPreview, L"Print Pre&view", L"CTW_ID_FILE_PRINT_PREVIEW"},
};
constexpr MenuEntry kFileEnd[] = {
    {Cmd::FilePrintSetup, L"P&rint Setup...", L"CTW_ID_FILE_PRINT_SETUP"},
    separator,
    {Cmd::AppExit, L"E&xit", L"CTW_ID_APP_EXIT"},
};

constexpr MenuEntry kViewBars[] = {
    {Cmd::ViewToolbar, L"&Toolbar", L"CTW_ID_VIEW_TOOLBAR", wxITEM_CHECK},
    {Cmd::ViewStatusBar, L"&Status Bar", L"CTW_ID_VIEW_STATUS_BAR", wxITEM_CHECK},
};
constexpr MenuEntry kDocumentViews[] = {
    separator,
    {Cmd::ViewOptions, L"&Options\tAlt+O"},
    {Cmd::ViewStatus, L"&Status\tAlt+S"},
    {Cmd::ViewGraphic, L"View &Graphic\tAlt+G"},
    {Cmd::ViewExportExcel, L"Export to Exce&l\tAlt+L"},
    {Cmd::ShowPyGUI, L"&Python GUI\tAlt+P"},
    separator,
    {Cmd::ViewCloseStatus, L"&Close status\tAlt+C", L"CTW_ID_VIEW_CLOSE_STATUS"},
};

// The display options that the document stores.
constexpr MenuEntry kFormat[] = {
    {Cmd::EditFontOption, L"Font for options"},
    {Cmd::EditFontForStatus, L"Font for status"},
    {Cmd::EditFontForProgram, L"Font for program"},
    {Cmd::EditFontForGraph, L"Font for graphic"},
    separator,
    {Cmd::GraphLineThickness, L"Graphic line thickness"},
    {Cmd::EditGraphicDateAngle, L"Graphic date angle"},
    {Cmd::EditDateFormat, L"Date format"},
    {Cmd::GraphicNumberFormat, L"Graphic number format"},
    {Cmd::EditDateRightAlign, L"Date right alignment", nullptr, wxITEM_CHECK},
    {Cmd::EditGraphicSpacing, L"Graphic regular spacing", nullptr, wxITEM_CHECK},
    separator,
    {Cmd::EditRowsPerColumn, L"Rows per column"},
    {Cmd::EditTimeIntervalsAsDhms, L"Time intervals asdd hh:mm:ss", nullptr, wxITEM_CHECK},
};

// The document's Edit popup: 22 items with the format options, which come
// between these two parts, at position 14.
constexpr MenuEntry kEditBeforeFormat[] = {
    {Cmd::EditCut, L"Cu&t\tCtrl+X"},
    {Cmd::EditCopy, L"&Copy\tCtrl+C"},
    {Cmd::EditPaste, L"&Paste\tCtrl+V"},
    separator,
    {Cmd::EditEdit, L"&Edit\tCtrl+E"},
    {Cmd::EditAdd, L"&Add\tCtrl+A"},
    {Cmd::EditRemove, L"&Remove\tCtrl+R"},
    {Cmd::EditProgram, L"Progra&m\tCtrl+M"},
    {Cmd::EditGlobal, L"&Global options\tCtrl+G"},
    separator,
    {Cmd::EditRx, L"&Enable periodic rx", nullptr, wxITEM_CHECK},
    {Cmd::EditTroubleshootSComm, L"&Troubleshoot serial comm", nullptr, wxITEM_CHECK},
    {Cmd::EditModifyTheAlarmProgr, L"Modify the alarm program"},
    {Cmd::EditTestTheAlarmProgr, L"Test the alarm program"},
};
constexpr MenuEntry kEditAfterFormat[] = {
    separator,
    {Cmd::EditLogin, L"User &login", nullptr, wxITEM_CHECK},
    {Cmd::EditLoginSup, L"Super&visor login", nullptr, wxITEM_CHECK},
    {Cmd::EditChangePass, L"Change user password"},
    {Cmd::EditChangePassSup, L"Change supervisor password"},
    separator,
    {Cmd::EditLanguage, L"La&nguage"},
};

// A tabbed frame neither arranges, cascades nor tiles its windows: the Window
// popup opens another view of the active one and closes the active one.
constexpr MenuEntry kWindow[] = {
    {Cmd::WindowNew, L"&New Window"},
    {Cmd::WindowClose, L"C&lose Window\tCtrl+F4", L"CTW_ID_WINDOW_CLOSE"},
};

constexpr MenuEntry kHelp[] = {
    {Cmd::InstrumentUserManual, L"&Instrument User Manuals", L"CTW_ID_INSTRUMENT_USER_MANUALS"},
    {Cmd::KaltanoMonitorHelp, L"&Kaltano Monitor Help", L"CTW_ID_PROGRAM_HELP"},
    {Cmd::PythonAPIHelp, L"&Python API Help", L"CTW_ID_PYTHON_API_HELP"},
    separator,
    {Cmd::AppAbout, L"&About DV Monitor", L"CTW_ID_APP_ABOUT"},
};

// Every table, for relabelling.
constexpr std::span<const MenuEntry> kAllEntries[] = {
    kFileStart, kDocumentFileMiddle, kFileEnd, kViewBars, kDocumentViews, kFormat,
    kEditBeforeFormat, kEditAfterFormat, kWindow, kHelp,
};

// The item's status-bar prompt is its string-table text up to the line break
// (the rest is the tooltip), as the status bar translates it; an item the
// string table does not know shows its dictionary prompt.
std::wstring PromptOf(const MenuEntry& entry) {
    if (entry.id == Cmd::WindowClose) return Translate(L"CTW_TBL_ID_WINDOW_CLOSE");
    const std::wstring prompt = LoadStringTableText(entry.id).value_or(L"");
    return prompt.substr(0, prompt.find(L'\n'));
}

wxMenu& Append(wxMenu& menu, std::span<const MenuEntry> entries) {
    for (const MenuEntry& entry : entries) {
        if (entry.id == 0) menu.AppendSeparator();
        else menu.Append(Cmd::WxId(entry.id), entry.label, WStrToCString(PromptOf(entry)), entry.kind);
    }
    return menu;
}

wxMenu* FileMenu(bool document) {
    auto* file = new wxMenu;
    Append(*file, kFileStart);
    if (document) Append(*file, kDocumentFileMiddle);
    else file->AppendSeparator();
    return &Append(*file, kFileEnd);
}

wxMenu* ViewMenu(bool document) {
    auto* view = new wxMenu;
    Append(*view, kViewBars);
    return document ? &Append(*view, kDocumentViews) : view;
}

wxMenu* DocumentEditMenu() {
    auto* edit = new wxMenu;
    Append(*edit, kEditBeforeFormat);
    edit->AppendSubMenu(&Append(*new wxMenu, kFormat), L"&Format options");
    return &Append(*edit, kEditAfterFormat);
}

}  // namespace

BuiltMenu BuildMainMenu() {
    wxMenu* file = FileMenu(false);
    auto* bar = new wxMenuBar;
    bar->Append(file, L"&File");
    bar->Append(ViewMenu(false), L"&View");
    bar->Append(&Append(*new wxMenu, kHelp), L"&Help");
    return {bar, file};
}

BuiltMenu BuildDocumentMenu() {
    wxMenu* file = FileMenu(true);
    auto* bar = new wxMenuBar;
    bar->Append(file, L"&File");
    bar->Append(DocumentEditMenu(), L"&Edit");
    bar->Append(ViewMenu(true), L"&View");
    bar->Append(&Append(*new wxMenu, kWindow), L"&Window");
    bar->Append(&Append(*new wxMenu, kHelp), L"&Help");
    return {bar, file};
}

void SetMenuItemText(wxMenuBar& bar, size_t position, const std::wstring& text) {
    bar.SetMenuLabel(position, WStrToCString(text.substr(0, 100)));
}

// The dictionary's texts carry no shortcut: an item keeps its own, so that
// Ctrl+S and the rest still work after relabelling.
void RelabelMenuItems(wxMenuBar& bar) {
    for (std::span<const MenuEntry> entries : kAllEntries)
        for (const MenuEntry& entry : entries) {
            wxMenuItem* found = entry.token ? bar.FindItem(Cmd::WxId(entry.id)) : nullptr;
            if (!found) continue;
            found->SetItemLabel(LabelKeepingShortcut(Translate(entry.token), found->GetItemLabel()));
            if (entry.id == Cmd::WindowClose) found->SetHelp(WStrToCString(PromptOf(entry)));
        }
}

wxString LabelKeepingShortcut(const std::wstring& text, const wxString& current) {
    wxString label = WStrToCString(text);
    const wxString shortcut = current.AfterFirst('\t');
    if (!shortcut.empty() && !label.Contains('\t')) label += '\t' + shortcut;
    return label;
}

std::wstring CommandNameOf(const std::wstring& token) {
    std::wstring text = Translate(token);
    std::erase(text, L'&');
    if (text.ends_with(L"...")) text.resize(text.size() - 3);
    return text;
}

}  // namespace Dravenco
