#include "app/Menus.h"

#include "app/CommandIds.h"
#include "core/Dictionary.h"
#include "ui/StringClass.h"
#include "ui/StringTable.h"

namespace Dravenco {
namespace {

// The item's status-bar prompt is its string-table text up to the line break
// (the rest is the tooltip), as the status bar translates it.
void Add(wxMenu& menu, int id, const wchar_t* label, wxItemKind kind = wxITEM_NORMAL) {
    std::wstring prompt = LoadStringTableText(id).value_or(L"");
    prompt = prompt.substr(0, prompt.find(L'\n'));
    menu.Append(Cmd::WxId(id), label, WStrToCString(prompt), kind);
}

wxMenu* HelpMenu() {
    auto* help = new wxMenu;
    Add(*help, Cmd::InstrumentUserManual, L"&Instrument User Manuals");
    Add(*help, Cmd::KaltanoMonitorHelp, L"&Kaltano Monitor Help");
    Add(*help, Cmd::PythonAPIHelp, L"&Python API Help");
    help->AppendSeparator();
    Add(*help, Cmd::AppAbout, L"&About DV Monitor");
    return help;
}

wxMenu* ViewMenu(bool document) {
    auto* view = new wxMenu;
    Add(*view, Cmd::ViewToolbar, L"&Toolbar", wxITEM_CHECK);
    Add(*view, Cmd::ViewStatusBar, L"&Status Bar", wxITEM_CHECK);
    if (document) {
        view->AppendSeparator();
        Add(*view, Cmd::ViewOptions, L"&Options\tAlt+O");
        Add(*view, Cmd::ViewStatus, L"&Status\tAlt+S");
        Add(*view, Cmd::ViewGraphic, L"View &Graphic\tAlt+G");
        Add(*view, Cmd::ViewExportExcel, L"Export to Exce&l\tAlt+L");
        Add(*view, Cmd::ShowPyGUI, L"&Python GUI\tAlt+P");
        view->AppendSeparator();
        Add(*view, Cmd::ViewCloseStatus, L"&Close status\tAlt+C");
    }
    return view;
}

// The display options that the document stores.
wxMenu* FormatMenu() {
    auto* format = new wxMenu;
    Add(*format, Cmd::EditFontOption, L"Font for options");
    Add(*format, Cmd::EditFontForStatus, L"Font for status");
    Add(*format, Cmd::EditFontForProgram, L"Font for program");
    Add(*format, Cmd::EditFontForGraph, L"Font for graphic");
    format->AppendSeparator();
    Add(*format, Cmd::GraphLineThickness, L"Graphic line thickness");
    Add(*format, Cmd::EditGraphicDateAngle, L"Graphic date angle");
    Add(*format, Cmd::EditDateFormat, L"Date format");
    Add(*format, Cmd::GraphicNumberFormat, L"Graphic number format");
    Add(*format, Cmd::EditDateRightAlign, L"Date right alignment", wxITEM_CHECK);
    Add(*format, Cmd::EditGraphicSpacing, L"Graphic regular spacing", wxITEM_CHECK);
    format->AppendSeparator();
    Add(*format, Cmd::EditRowsPerColumn, L"Rows per column");
    Add(*format, Cmd::EditTimeIntervalsAsDhms, L"Time intervals asdd hh:mm:ss", wxITEM_CHECK);
    return format;
}

// The document's Edit popup: 22 items, the format options at position 14.
wxMenu* DocumentEditMenu() {
    auto* edit = new wxMenu;
    Add(*edit, Cmd::EditCut, L"Cu&t\tCtrl+X");
    Add(*edit, Cmd::EditCopy, L"&Copy\tCtrl+C");
    Add(*edit, Cmd::EditPaste, L"&Paste\tCtrl+V");
    edit->AppendSeparator();
    Add(*edit, Cmd::EditEdit, L"&Edit\tCtrl+E");
    Add(*edit, Cmd::EditAdd, L"&Add\tCtrl+A");
    Add(*edit, Cmd::EditRemove, L"&Remove\tCtrl+R");
    Add(*edit, Cmd::EditProgram, L"Progra&m\tCtrl+M");
    Add(*edit, Cmd::EditGlobal, L"&Global options\tCtrl+G");
    edit->AppendSeparator();
    Add(*edit, Cmd::EditRx, L"&Enable periodic rx", wxITEM_CHECK);
    Add(*edit, Cmd::EditTroubleshootSComm, L"&Troubleshoot serial comm", wxITEM_CHECK);
    Add(*edit, Cmd::EditModifyTheAlarmProgr, L"Modify the alarm program");
    Add(*edit, Cmd::EditTestTheAlarmProgr, L"Test the alarm program");
    edit->AppendSubMenu(FormatMenu(), L"&Format options");
    edit->AppendSeparator();
    Add(*edit, Cmd::EditLogin, L"User &login", wxITEM_CHECK);
    Add(*edit, Cmd::EditLoginSup, L"Super&visor login", wxITEM_CHECK);
    Add(*edit, Cmd::EditChangePass, L"Change user password");
    Add(*edit, Cmd::EditChangePassSup, L"Change supervisor password");
    edit->AppendSeparator();
    Add(*edit, Cmd::EditLanguage, L"La&nguage");
    return edit;
}

// The document's File popup adds closing and saving to the frame's own.
wxMenu* FileMenu(bool document) {
    auto* file = new wxMenu;
    Add(*file, Cmd::FileNew, L"&New\tCtrl+N");
    Add(*file, Cmd::FileOpen, L"&Open...\tCtrl+O");
    if (document) {
        Add(*file, Cmd::FileClose, L"&Close");
        Add(*file, Cmd::FileSave, L"&Save\tCtrl+S");
        Add(*file, Cmd::FileSaveAs, L"Save &As...");
        file->AppendSeparator();
        Add(*file, Cmd::FilePrint, L"&Print...\tCtrl+P");
        Add(*file, Cmd::FilePrintPreview, L"Print Pre&view");
    } else {
        file->AppendSeparator();
    }
    Add(*file, Cmd::FilePrintSetup, L"P&rint Setup...");
    // The recent files come here, between separators (see RecentFiles).
    file->AppendSeparator();
    Add(*file, Cmd::AppExit, L"E&xit");
    return file;
}

}  // namespace

BuiltMenu BuildMainMenu() {
    wxMenu* file = FileMenu(false);
    auto* bar = new wxMenuBar;
    bar->Append(file, L"&File");
    bar->Append(ViewMenu(false), L"&View");
    bar->Append(HelpMenu(), L"&Help");
    return {bar, file};
}

BuiltMenu BuildDocumentMenu() {
    wxMenu* file = FileMenu(true);
    wxMenu* edit = DocumentEditMenu();
    auto* window = new wxMenu;
    Add(*window, Cmd::WindowCascade, L"&Cascade");
    Add(*window, Cmd::WindowTileHorz, L"&Tile");
    auto* bar = new wxMenuBar;
    bar->Append(file, L"&File");
    bar->Append(edit, L"&Edit");
    bar->Append(ViewMenu(true), L"&View");
    bar->Append(window, L"&Window");
    bar->Append(HelpMenu(), L"&Help");
    return {bar, file};
}

void SetMenuItemText(wxMenuBar& bar, size_t position, const std::wstring& text) {
    bar.SetMenuLabel(position, WStrToCString(text.substr(0, 100)));
}

// The dictionary's texts carry no shortcut: an item keeps its own, so that
// Ctrl+S and the rest still work after relabelling.
void RelabelItems(wxMenuBar& bar, std::initializer_list<ItemToken> items) {
    for (const ItemToken& item : items) {
        wxMenuItem* found = bar.FindItem(Cmd::WxId(item.id));
        if (found) found->SetItemLabel(LabelKeepingShortcut(Translate(item.token), found->GetItemLabel()));
    }
}

wxString LabelKeepingShortcut(const std::wstring& text, const wxString& current) {
    wxString label = WStrToCString(text);
    const wxString shortcut = current.AfterFirst('\t');
    if (!shortcut.empty() && !label.Contains('\t')) label += '\t' + shortcut;
    return label;
}

std::wstring ToolTipOf(int id) {
    const std::wstring text = LoadStringTableText(id).value_or(L"");
    const size_t lineFeed = text.find(L'\n');
    return lineFeed == std::wstring::npos ? L"" : text.substr(lineFeed + 1);
}

}  // namespace Dravenco
