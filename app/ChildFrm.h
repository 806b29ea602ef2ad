#pragma once
// The frame of every view of the open document: a tab of the main frame with
// a status bar of three panes (the view's text, "RX" while the plant is
// polled, who is logged in) and the document menu.
#include <string>

#include <wx/docmdi.h>
#include <wx/statusbr.h>

namespace Dravenco {

class ChildFrm : public wxDocMDIChildFrame {
public:
    ChildFrm(wxDocument* document, wxView* view, wxMDIParentFrame* parent, const wxString& title);
    ~ChildFrm() override;

    // The view's window fills the frame above the status bar.
    void SetViewWindow(wxWindow* window);
    // Its own bar: on GTK a tabbed child frame has none from the toolkit.
    wxStatusBar* PaneBar() const { return statusBar_; }

    // The frame's panes are its own bar's, so the views' status text lands here.
    wxStatusBar* GetStatusBar() const override { return statusBar_; }
    void SetStatusText(const wxString& text, int number = 0) override;

    // The tab shows the title with its close button.
    void SetTitle(const wxString& title) override;

    void UpdateStatusPanes(const std::wstring& text);
    void StretchFirstPane();
    // Labels the document menu's popups from the dictionary.
    void RefreshMenu();

private:
    wxMenu* fileMenu_ = nullptr;
    wxStatusBar* statusBar_ = nullptr;
};

// The width of a status pane that shows the text whole.
int PaneWidth(wxStatusBar& bar, const std::wstring& text);
// The texts of the "RX" and "LOG" panes for these flags.
std::wstring RxPaneText(bool polling);
std::wstring LogPaneText(bool userLogged, bool supervisorLogged);

// Operations of a view or instrument window on the frame that hosts it.
bool CloseParentFrame(wxWindow* window);
void SetParentStatusText(wxWindow* window, const std::wstring& text);
void SetParentTitle(wxWindow* window, const std::wstring& title);
void RefreshParentMenu(wxWindow* window);
// True only for Yes.
bool AskYesNoCancel(const std::wstring& text);

}  // namespace Dravenco
