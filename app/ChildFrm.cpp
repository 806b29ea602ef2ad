/*
 * Builds the tab around a view: the document menu, a three-pane status bar and the close button.
 * The bar enters the sizer first, and SetViewWindow later inserts the view above it. Text for pane
 * 0 goes through UpdateStatusPanes, which also reads the polling and login states from the
 * document again. Windows inside the tab reach it through the free functions at the end, which
 * look up the hosting frame on each call.
 */
#include "app/ChildFrm.h"

#include <cmath>

#include <wx/sizer.h>

#include "core/UserPrompts.h"
#include "app/CommandIds.h"
#include "app/DviDoc.h"
#include "app/MainFrame.h"
#include "app/Menus.h"
#include "app/TabCloseButton.h"
#include "document/DviDocIStd.h"
#include "core/Assertion.h"
#include "core/Dictionary.h"
#include "ui/HostFrame.h"
#include "ui/StringClass.h"
#include "network/InstrNetOpt.h"

namespace Dravenco {
namespace {

// The cast gives null for any other kind of frame. The callers use the result directly, so the
// window must sit inside a ChildFrm.
ChildFrm* HostOf(wxWindow* window) {
    auto* frame = wxDynamicCast(HostFrame(window), ChildFrm);
    DRAVENCO_ASSERT(frame, L"The window is not hosted by a ChildFrm");
    return frame;
}

}  // namespace

int PaneWidth(wxStatusBar& bar, const std::wstring& text) {
    // The pane's borders and the margins the bar leaves around a text.
    return bar.GetTextExtent(WStrToCString(text)).x + 2 * bar.GetBorderX() + 12;
}

std::wstring RxPaneText(bool polling) { return polling ? L"RX" : L""; }

std::wstring LogPaneText(bool userLogged, bool supervisorLogged) {
    // The supervisor is tested first and wins when both are logged in: (true, true) gives LOG2.
    if (supervisorLogged) return L"LOG2";
    return userLogged ? L"LOG" : L"";
}

ChildFrm::ChildFrm(wxDocument* document, wxView* view, wxMDIParentFrame* parent, const wxString& title)
    : wxDocMDIChildFrame(document, view, parent, wxID_ANY, title) {
    const BuiltMenu menu = BuildDocumentMenu();
    fileMenu_ = menu.file;
    SetMenuBar(menu.bar);
    if (wxDocManager* manager = document->GetDocumentManager()) {
        // The first call registers the menu for later changes to the recent files, the second
        // fills in the files already known.
        manager->FileHistoryUseMenu(fileMenu_);
        manager->FileHistoryAddFilesToMenu(fileMenu_);
    }
    // A tab is sized by the main window: its bar has no size grip.
    statusBar_ = new wxStatusBar(this, WxId(Cmd::ViewStatusBar), wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP);
    statusBar_->SetFieldsCount(3);
    // A third wider than LOG needs, rounded up, which leaves room for the longer LOG2: a width of
    // 45 gives 60, and 46 gives 62.
    const int log = static_cast<int>(std::ceil(PaneWidth(*statusBar_, L"LOG") * 4.0 / 3.0));
    const int widths[] = {-1, PaneWidth(*statusBar_, L"RX"), log};
    statusBar_->SetStatusWidths(3, widths);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(statusBar_, 0, wxEXPAND);
    SetSizer(sizer);
    RefreshMenu();
    PutCloseButtonOnTab(*this, WStrToCString(Translate(L"CTW_ID_WINDOW_CLOSE")));
}

ChildFrm::~ChildFrm() {
    // Undoes the registration made in the constructor; the manager would otherwise keep a pointer
    // to a menu that is destroyed with this frame.
    if (wxDocManager* manager = wxDocManager::GetDocumentManager()) manager->FileHistoryRemoveMenu(fileMenu_);
}

void ChildFrm::SetTitle(const wxString& title) {
    // An unchanged title leaves the tab alone; after a real change the close button is put on
    // again.
    if (title == GetTitle()) return;
    wxDocMDIChildFrame::SetTitle(title);
    PutCloseButtonOnTab(*this, WStrToCString(Translate(L"CTW_ID_WINDOW_CLOSE")));
}

void ChildFrm::SetViewWindow(wxWindow* window) {
    // Index 0 puts the view above the bar, and proportion 1 gives it the height the bar does not
    // need. A second call would add another window, not replace the first.
    GetSizer()->Insert(0, window, 1, wxEXPAND);
    Layout();
}

void ChildFrm::SetStatusText(const wxString& text, int number) {
    // Text written to pane 1 or 2 lasts only until the next text for pane 0, which sets all three.
    if (number == 0) return UpdateStatusPanes(text.ToStdWstring());
    statusBar_->SetStatusText(text, number);
}

void ChildFrm::UpdateStatusPanes(const std::wstring& text) {
    statusBar_->SetStatusText(WStrToCString(text), 0);
    auto* doc = wxDynamicCast(GetDocument(), DviDoc);
    // Without a DviDoc that has content, the document's states are not read and panes 1 and 2 are
    // cleared.
    const bool open = doc && doc->HasContent();
    statusBar_->SetStatusText(WStrToCString(RxPaneText(open && RxEn(*doc->IStd().PINOC()))), 1);
    statusBar_->SetStatusText(
        WStrToCString(open ? LogPaneText(doc->IStd().IsLogged(), doc->IStd().IsLoggedSup()) : L""), 2);
    // Repaints at once, so the text shows even if the caller keeps the event loop waiting.
    statusBar_->Update();
}

// The message pane already takes the free width; the panes keep their widths.
void ChildFrm::StretchFirstPane() {
    const int widths[] = {-1, statusBar_->GetStatusWidth(1), statusBar_->GetStatusWidth(2)};
    statusBar_->SetStatusWidths(3, widths);
}

void ChildFrm::RefreshMenu() {
    DRAVENCO_ASSERT(wxDynamicCast(GetMDIParent(), MainFrame), L"MainFrame* pMain should not be zero");
    wxMenuBar* pMenu = GetMenuBar();
    DRAVENCO_ASSERT(pMenu, L"CMenu* pMenu should not be zero");
    // The tokens are matched to the menus by position, so the titles are set only on a bar with
    // exactly these five menus.
    if (pMenu->GetMenuCount() == 5) {
        const wchar_t* tokens[] = {L"CTW_POP_File", L"CTW_POP_Edit", L"CTW_POP_View", L"CTW_POP_Window",
                                   L"CTW_POP_Help"};
        for (size_t i = 0; i < 5; ++i) SetMenuItemText(*pMenu, i, Translate(tokens[i]));
    }
    wxMenu* edit = pMenu->GetMenuCount() > 1 ? pMenu->GetMenu(1) : nullptr;
    // The item is found by position as well, and the count of 22 guards it. Adding or removing an
    // entry in this menu means adjusting both numbers, or the label is no longer translated.
    if (edit && edit->GetMenuItemCount() == 22) {
        wxMenuItem* format = edit->FindItemByPosition(14);
        format->SetItemLabel(WStrToCString(Translate(L"CTW_POP_Format_options")));
    }
    RelabelMenuItems(*pMenu);
    pMenu->Refresh();
}

bool CloseParentFrame(wxWindow* window) { return HostOf(window)->Destroy(); }
void SetParentStatusText(wxWindow* window, const std::wstring& text) { HostOf(window)->UpdateStatusPanes(text); }
void SetParentTitle(wxWindow* window, const std::wstring& title) { HostOf(window)->SetTitle(WStrToCString(title)); }
void RefreshParentMenu(wxWindow* window) { HostOf(window)->RefreshMenu(); }

bool AskYesNoCancel(const std::wstring& text) { return Prompts().AskYesNoCancel(text) == Answer::yes; }

}  // namespace Dravenco
