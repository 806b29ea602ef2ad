#pragma once
// A modal dialog from a template that scrolls its whole content with two
// scroll bars and the mouse wheel, by the steps of ScrollModel: the content
// (the template's form) moves inside the client area, the bars beside it.
// A wheel turn anywhere over the dialog scrolls it, as the pages' controls
// take no wheel turns of their own.
#include <memory>

#include <wx/panel.h>
#include <wx/scrolbar.h>

#include "editors/ScrollModel.h"
#include "editors/TemplateDialog.h"

namespace Dravenco::Scroll {

class DlgScroll : public TemplateDialog, public ScrollModel {
public:
    explicit DlgScroll(VUC templateBytes, wxWindow* parent = nullptr);
    ~DlgScroll() override;

    // The form that holds the controls, and moves as the dialog scrolls.
    DlgForm* Content() const { return GetForm(); }
    wxScrollBar* HorizontalBar() const { return hBar_; }
    wxScrollBar* VerticalBar() const { return vBar_; }
    // The part of the client area the content shows in.
    wxWindow* Viewport() const { return viewport_; }

    // In pixels; the content's form takes the size.
    void SetContentSize(int cx, int cy);

    // The handlers of the four messages.
    void OnSize(int cx, int cy);
    void OnVScroll(int code, int pos);
    void OnHScroll(int code, int pos);
    bool OnMouseWheel(int zDelta, int linesPerNotch, bool pageMode);

protected:
    // The content's rectangle is the dialog's, at offset 0.
    void OnInitDialog() override;
    DlgForm* MakeForm(wxDialog& dialog, const InterfWin& win, CommandRoute route) override;
    void WidenContent(int by) override;
    // As big as the display's work area, and maximised.
    void ShowMaximized();

private:
    class WheelFilter;

    void LayOut();
    void ShowContent();
    void BindBar(wxScrollBar* bar, bool vertical);

    wxPanel* viewport_ = nullptr;
    wxScrollBar* hBar_ = nullptr;
    wxScrollBar* vBar_ = nullptr;
    std::unique_ptr<WheelFilter> wheel_;
};

}  // namespace Dravenco::Scroll
