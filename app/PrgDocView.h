#pragma once
// The view of the program-view template: a child frame around the program
// view that hosts one instrument window. It opens only on a window handed to
// it through the frame-creation context, offers the window the frame's menu
// commands first, and closing it leaves the document open.
#include <wx/docview.h>

#include "views/PrgView.h"

namespace Dravenco {

class ChildFrm;

class PrgDocView : public wxView, public PrgFrame {
public:
    // Prints the window's form.
    PrgDocView();
    bool OnCreate(wxDocument* document, long flags) override;
    void OnDraw(wxDC*) override {}
    // The window sets the frame's caption itself.
    void OnChangeFilename() override {}
    bool OnClose(bool deleteWindow) override;
    // The window reads the document's content: it goes before the content does.
    void OnUpdate(wxView* sender, wxObject* hint) override;

    PrgView* Page() const { return page_; }

    std::wstring DocTitle() const override;
    void SetStatusText(const std::wstring& text) override;
    void SetTitle(const std::wstring& title) override;
    void RefreshMenu() override;
    void FitToView(wxSize formSize) override;
    void CloseLater() override;
    int TabPlace() const override;
    void MoveTabTo(int place) override;

protected:
    bool TryBefore(wxEvent& event) override;

private:
    void OpenAnother();

    ChildFrm* frame_ = nullptr;
    PrgView* page_ = nullptr;
    wxDECLARE_DYNAMIC_CLASS(PrgDocView);
};

}  // namespace Dravenco
