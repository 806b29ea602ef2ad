#include "app/MainFrame.h"

#include <memory>

#include <wx/artprov.h>
#include <wx/evtloop.h>
#include <wx/generic/prntdlgg.h>
#include <wx/thread.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "app/AboutDlg.h"
#include "app/ChildFrm.h"
#include "app/ClipboardCommands.h"
#include "core/UserPrompts.h"
#include "app/CommandIds.h"
#include "app/DocPaths.h"
#include "app/DocTemplates.h"
#include "app/DviDoc.h"
#include "app/Menus.h"
#include "document/AppHelp.h"
#include "document/DviDocIStd.h"
#include "document/PostTarget.h"
#include "core/AppState.h"
#include "core/Assertion.h"
#include "core/Dictionary.h"
#include "core/FileHelpers.h"
#include "core/RepeatedLogLines.h"
#include "network/InstrNetOpt.h"
#include "ui/StringClass.h"
#include "views/WindowPrinting.h"

namespace Dravenco {
namespace {

MainFrame* mainFrame = nullptr;

// Worker threads wake the window thread with command 136.
class FramePostTarget final : public PostTarget {
public:
    explicit FramePostTarget(wxEvtHandler* frame) : frame_(frame) {}
    bool PostThereIsAPost() override {
        frame_->QueueEvent(new wxCommandEvent(wxEVT_MENU, WxId(Cmd::ThereIsAPost)));
        return true;
    }
    // Repaints and resizes only: clicks, keys and commands wait for the end
    // of the wait, so nothing the operator does runs inside it.
    void ServeWindowsWhileWaiting() override {
        if (!wxIsMainThread()) return;
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
            if (!loop->IsYielding()) loop->YieldFor(wxEVT_CATEGORY_UI);
            return;
        }
        // A document closed when the main loop has ended, at the program's exit.
        wxGUIEventLoop outsideTheMainLoop;
        outsideTheMainLoop.YieldFor(wxEVT_CATEGORY_UI);
    }

private:
    wxEvtHandler* frame_;
};

DviDoc* OpenDocument() {
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (!manager) return nullptr;
    for (wxDocument* document : manager->GetDocumentsVector())
        if (auto* doc = wxDynamicCast(document, DviDoc); doc && doc->HasContent()) return doc;
    return nullptr;
}

// One document at a time: with one open, New, Open and a recent file say so
// at once, before any file dialog, in the document's language.
bool ADocumentIsAlreadyOpen(wxDocManager& manager) {
    if (manager.GetDocumentsVector().empty()) return false;
    Prompts().MessageBox(Translate(L"CTW_One_document_at_a_time"));
    return true;
}

}  // namespace

MainFrame* TheMainFrame() { return mainFrame; }

std::optional<bool> BarShown(int programId) {
    MainFrame* frame = TheMainFrame();
    if (!frame || (programId != Cmd::ViewToolbar && programId != Cmd::ViewStatusBar)) return std::nullopt;
    const wxWindow* bar =
        programId == Cmd::ViewToolbar ? static_cast<wxWindow*>(frame->GetToolBar()) : frame->GetStatusBar();
    return bar && bar->IsShown();
}

void RedrawMenu() {
    MainFrame* pMain = TheMainFrame();
    DRAVENCO_ASSERT(pMain, L"!pMain");
    // A tab shows its own document menu in the main window's place.
    wxMDIChildFrame* active = pMain->GetActiveChild();
    wxMenuBar* bar = active && active->GetMenuBar() ? active->GetMenuBar() : pMain->GetMenuBar();
    if (bar) bar->Refresh();
}

MainFrame::MainFrame(wxDocManager* manager, const wxString& title)
    : wxDocMDIParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(1024, 720)) {
    const BuiltMenu menu = BuildMainMenu();
    fileMenu_ = menu.file;
    SetMenuBar(menu.bar);
    manager->FileHistoryUseMenu(fileMenu_);
    manager->FileHistoryAddFilesToMenu(fileMenu_);
    CreateToolBarHidden();
    CreateStatusBar(4, wxSTB_DEFAULT_STYLE, WxId(Cmd::ViewStatusBar));
    SetAllText();

    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    Bind(wxEVT_MENU, &MainFrame::OnExit, this, WxId(Cmd::AppExit));
    Bind(wxEVT_MENU, &MainFrame::OnNew, this, WxId(Cmd::FileNew));
    Bind(wxEVT_MENU, &MainFrame::OnOpen, this, WxId(Cmd::FileOpen));
    Bind(wxEVT_MENU, &MainFrame::OnRecentFile, this, WxId(Cmd::RecentFile1), WxId(Cmd::RecentFile1) + Cmd::kRecentFiles - 1);
    Bind(wxEVT_MENU, &MainFrame::OnThereIsAPost, this, WxId(Cmd::ThereIsAPost));
    Bind(wxEVT_MENU, &MainFrame::OnAbout, this, WxId(Cmd::AppAbout));
    Bind(wxEVT_MENU, &MainFrame::OnPrintSetup, this, WxId(Cmd::FilePrintSetup));
    Bind(wxEVT_MENU, [](wxCommandEvent&) { InstrumentUserManual(); }, WxId(Cmd::InstrumentUserManual));
    Bind(wxEVT_MENU, [](wxCommandEvent&) { KaltanoMonitorHelp(); }, WxId(Cmd::KaltanoMonitorHelp));
    Bind(wxEVT_MENU, [](wxCommandEvent&) { PythonAPIHelp(); }, WxId(Cmd::PythonAPIHelp));
    Bind(wxEVT_MENU, &MainFrame::OnToggleBar, this, WxId(Cmd::ViewToolbar), WxId(Cmd::ViewStatusBar));
    Bind(wxEVT_UPDATE_UI, &MainFrame::OnUpdateBar, this, WxId(Cmd::ViewToolbar), WxId(Cmd::ViewStatusBar));
    Bind(wxEVT_IDLE, &MainFrame::OnIdleKeys, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (wxMDIChildFrame* child = GetActiveChild()) child->Close();
    }, WxId(Cmd::WindowClose));
    BindClipboardCommands(*this);

    Bind(wxEVT_MENU, [](wxCommandEvent&) {
        if (DviDoc* doc = OpenDocument()) doc->GetDocumentManager()->CloseDocument(doc);
    }, WxId(Cmd::FileClose));
    Bind(wxEVT_MENU, [](wxCommandEvent&) {
        if (DviDoc* doc = OpenDocument()) doc->Save();
    }, WxId(Cmd::FileSave));
    Bind(wxEVT_MENU, [](wxCommandEvent&) {
        if (DviDoc* doc = OpenDocument()) doc->SaveAs();
    }, WxId(Cmd::FileSaveAs));

    mainFrame = this;
    SetPostTarget(std::make_shared<FramePostTarget>(this));
}

MainFrame::~MainFrame() {
    SetPostTarget(nullptr);
    if (wxDocManager* manager = GetDocumentManager()) manager->FileHistoryRemoveMenu(fileMenu_);
    mainFrame = nullptr;
}

namespace {

// The toolbar's buttons (id 0: a separator); each one's tooltip is the menu
// text of its command, in the language shown.
struct ToolButton {
    int id;
    const wchar_t* token = nullptr;
    const char* art = nullptr;
};
const ToolButton kToolButtons[] = {
    {Cmd::FileNew, L"CTW_ID_FILE_NEW", wxART_NEW},
    {Cmd::FileOpen, L"CTW_ID_FILE_OPEN", wxART_FILE_OPEN},
    {Cmd::FileSave, L"CTW_ID_FILE_SAVE", wxART_FILE_SAVE},
    {0},
    {Cmd::EditCut, L"CTW_ID_EDIT_CUT", wxART_CUT},
    {Cmd::EditCopy, L"CTW_ID_EDIT_COPY", wxART_COPY},
    {Cmd::EditPaste, L"CTW_ID_EDIT_PASTE", wxART_PASTE},
    {0},
    {Cmd::FilePrintDirect, L"CTW_ID_FILE_PRINT", wxART_PRINT},
    {Cmd::AppAbout, L"CTW_ID_APP_ABOUT", wxART_HELP},
};

}  // namespace

void MainFrame::CreateToolBarHidden() {
    wxToolBar* bar = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL, WxId(Cmd::ViewToolbar));
    for (const ToolButton& button : kToolButtons) {
        if (button.id == 0) bar->AddSeparator();
        else
            bar->AddTool(Cmd::WxId(button.id), wxEmptyString,
                         wxArtProvider::GetBitmap(button.art, wxART_TOOLBAR, wxSize(16, 15)),
                         WStrToCString(CommandNameOf(button.token)));
    }
    bar->Realize();
    bar->Hide();
}

void MainFrame::SetAllText() {
    RelabelApplication();
    ShowDocumentInCaption();
    const wchar_t* panes[] = {L"CTW_STB_READY", L"CTW_STB_CAP", L"CTW_STB_NUM", L"CTW_STB_SCRL"};
    for (int i = 0; i < 4; ++i) SetStatusText(i == 0 ? WStrToCString(Translate(panes[i])) : wxString(), i);
    // The key panes take their texts' widths in the language shown (the last
    // one beside the size grip).
    wxStatusBar& bar = *GetStatusBar();
    const int grip = bar.GetTextExtent("MM").x;
    const int widths[] = {-1, PaneWidth(bar, Translate(panes[1])), PaneWidth(bar, Translate(panes[2])),
                          PaneWidth(bar, Translate(panes[3])) + grip};
    bar.SetStatusWidths(4, widths);
    if (wxToolBar* tools = GetToolBar())
        for (const ToolButton& button : kToolButtons)
            if (button.id != 0) tools->SetToolShortHelp(Cmd::WxId(button.id), WStrToCString(CommandNameOf(button.token)));
    if (mainFrame != this) return;  // during creation the menu keeps its own texts
    wxMenuBar* pMenu = GetMenuBar();
    DRAVENCO_ASSERT(pMenu, L"!pMenu");
    DRAVENCO_ASSERT(pMenu->GetMenuCount() == 3, L"!pMenu->GetMenuItemCount()==nPopup");
    SetMenuItemText(*pMenu, 0, Translate(L"CTW_POP_File"));
    SetMenuItemText(*pMenu, 1, Translate(L"CTW_POP_View"));
    SetMenuItemText(*pMenu, 2, Translate(L"CTW_POP_Help"));
    RelabelMenuItems(*pMenu);
}

void MainFrame::RelabelMenus() {
    SetAllText();
    if (wxMenuBar* bar = GetMenuBar()) bar->Refresh();
}

void MainFrame::DoGiveHelp(const wxString& text, bool show) {
    if (!show || text.empty()) return wxDocMDIParentFrame::DoGiveHelp(text, show);
    const auto replacement = prompts_.Replacement(CStringToWStr(text));
    wxDocMDIParentFrame::DoGiveHelp(replacement ? WStrToCString(*replacement) : text, show);
}

// While a document is open the window is not closed from its close box; Exit
// closes the document first, with its own permission test.
void MainFrame::OnClose(wxCloseEvent& event) {
    if (event.CanVeto() && !GetDocumentManager()->GetDocumentsVector().empty()) {
        event.Veto();
        return;
    }
    event.Skip();
}

void MainFrame::OnExit(wxCommandEvent&) {
    if (GetDocumentManager()->CloseDocuments(false)) Close();
}

void MainFrame::OnNew(wxCommandEvent&) {
    if (!ADocumentIsAlreadyOpen(*GetDocumentManager())) NewDocument();
}

void MainFrame::OnOpen(wxCommandEvent&) {
    if (ADocumentIsAlreadyOpen(*GetDocumentManager())) return;
    const std::wstring path = Prompts().PickFile({false, L"", DocumentFileFilter()});
    if (!path.empty()) OpenDocumentFile(path);
}

void MainFrame::OnRecentFile(wxCommandEvent& event) {
    const size_t n = static_cast<size_t>(event.GetId() - WxId(Cmd::RecentFile1));
    wxDocManager* manager = GetDocumentManager();
    if (ADocumentIsAlreadyOpen(*manager)) return;
    if (n < manager->GetHistoryFilesCount()) OpenDocumentFile(manager->GetHistoryFile(n).ToStdWstring());
}

void MainFrame::OnThereIsAPost(wxCommandEvent&) {
    if (DviDoc* doc = OpenDocument()) doc->IStd().NotifyThereIsAPostFromThread();
}

void MainFrame::OnAbout(wxCommandEvent&) { ShowAboutDlg(this); }

// The page set-up of the program's printing, which is PostScript throughout.
void MainFrame::OnPrintSetup(wxCommandEvent&) {
    wxPageSetupDialogData data(ProgramPrintData());
    wxGenericPageSetupDialog dialog(this, &data);
    if (dialog.ShowModal() == wxID_OK) ProgramPrintData() = dialog.GetPageSetupDialogData().GetPrintData();
}

void MainFrame::OnToggleBar(wxCommandEvent& event) {
    wxWindow* bar = event.GetId() == WxId(Cmd::ViewToolbar) ? static_cast<wxWindow*>(GetToolBar()) : GetStatusBar();
    if (!bar) return;
    bar->Show(!bar->IsShown());
    SendSizeEvent();
}

void MainFrame::OnUpdateBar(wxUpdateUIEvent& event) { event.Check(BarShown(ProgramId(event.GetId())).value_or(false)); }

void MainFrame::OnIdleKeys(wxIdleEvent& event) {
    const struct {
        wxKeyCode key;
        const wchar_t* token;
    } locks[] = {{WXK_CAPITAL, L"CTW_STB_CAP"}, {WXK_NUMLOCK, L"CTW_STB_NUM"}, {WXK_SCROLL, L"CTW_STB_SCRL"}};
    for (int i = 0; i < 3; ++i) {
        const wxString text = wxGetKeyState(locks[i].key) ? WStrToCString(Translate(locks[i].token)) : wxString();
        if (GetStatusBar() && GetStatusBar()->GetStatusText(i + 1) != text) SetStatusText(text, i + 1);
    }
    ShowDocumentInCaption();
    ShowLineFailure();
    event.Skip();
}

// A line that cannot be used (a port that does not open) stays in the message
// pane while a document polls, instead of a status view that waits for ever.
void MainFrame::ShowLineFailure() {
    if (!GetStatusBar()) return;
    DviDoc* doc = OpenDocument();
    const std::wstring failure = doc && RxEn(*doc->IStd().PINOC()) ? RepeatingActivityLine() : L"";
    const wxString shown = GetStatusBar()->GetStatusText(0);
    if (!failure.empty() && shown != WStrToCString(failure)) SetStatusText(WStrToCString(failure), 0);
    if (failure.empty() && !lineFailure_.empty() && shown == WStrToCString(lineFailure_)) SetStatusText(WStrToCString(Translate(L"CTW_STB_READY")), 0);
    lineFailure_ = failure;
}

// The caption is the program's title followed by the open document's, kept
// up to date as documents open, close and are saved under a new name.
void MainFrame::ShowDocumentInCaption() {
    wxString caption = WStrToCString(Translate(L"CTW_MAIN_FRAME_TITLE"));
    if (DviDoc* doc = OpenDocument()) caption += " - " + doc->GetUserReadableName();
    if (GetTitle() != caption) SetTitle(caption);
}

}  // namespace Dravenco
