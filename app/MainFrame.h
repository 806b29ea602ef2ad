#pragma once
// The program's one top-level window: the tabbed frame of the document's
// views, with its own menu while no document is open, a toolbar (hidden until
// asked for) and the main status bar in the user's language.
#include <optional>
#include <string>

#include <wx/docmdi.h>

#include "ui/StatusPrompts.h"

namespace Dravenco {

class MainFrame : public wxDocMDIParentFrame {
public:
    MainFrame(wxDocManager* manager, const wxString& title);
    ~MainFrame() override;

    // Template texts, title, status panes and, once the frame is the main
    // window, the labels of its own menu.
    void SetAllText();
    void RelabelMenus();

private:
    void CreateToolBarHidden();
    void OnClose(wxCloseEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnOpen(wxCommandEvent& event);
    void OnRecentFile(wxCommandEvent& event);
    void OnThereIsAPost(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnPrintSetup(wxCommandEvent& event);
    void OnToggleBar(wxCommandEvent& event);
    void OnUpdateBar(wxUpdateUIEvent& event);
    void OnIdleKeys(wxIdleEvent& event);
    void ShowDocumentInCaption();
    void ShowLineFailure();
    void DoGiveHelp(const wxString& text, bool show) override;

    wxMenu* fileMenu_;
    StatusPromptTranslator prompts_;
    std::wstring lineFailure_;  // shown in the message pane
};

MainFrame* TheMainFrame();
// Whether the main frame shows its toolbar or status bar (for their two
// commands); none for another command or without a main frame.
std::optional<bool> BarShown(int programId);
// Redraws the menu bar the main frame shows; asserts "!pMain" without one.
void RedrawMenu();

}  // namespace Dravenco
