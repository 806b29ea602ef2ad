#pragma once
// The program view: a scrolled page in its own child frame that hosts one
// instrument window. It owns the window, makes its form from the template
// the window builds, offers the window every command of the form and of the
// frame's menu first, and frees it exactly once, when the view goes.
#include <memory>
#include <string>

#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "editors/InstrWBase.h"
#include "editors/PrgHost.h"
#include "views/CCreateContextEx.h"
#include "views/WindowPrinting.h"

namespace Dravenco {

class DlgForm;

// What the view asks of the frame around it.
class PrgFrame {
public:
    virtual ~PrgFrame() = default;
    virtual std::wstring DocTitle() const = 0;
    virtual void SetStatusText(const std::wstring& text) = 0;
    virtual void SetTitle(const std::wstring& title) = 0;
    virtual void RefreshMenu() = 0;
    // Maximised, shrunk to the view's form and centred.
    virtual void FitToView(wxSize formSize) = 0;
    // Destroys the frame once the current handler has returned.
    virtual void CloseLater() = 0;
    virtual int TabPlace() const = 0;
    virtual void MoveTabTo(int place) = 0;
};

class PrgView final : public wxScrolled<wxPanel>, public PrgHost, public PrintSource {
public:
    // The form-view template id, which names no resource: the form always
    // comes from the window's template.
    static constexpr unsigned kTemplateId = 150;

    PrgView() = default;
    ~PrgView() override;

    // Takes the window out of the context first (boost::bad_any_cast when the
    // context holds anything else), so that it is owned even when a later
    // step fails; false when the form cannot be made.
    bool Create(wxWindow* parentWnd, PrgFrame* frame, unsigned id, CCreateContextEx* context);

    // A command of the frame's menu: the window's, when it handles it.
    bool OnCmdMsg(unsigned id, int code, void* extra);
    // Frees the window and its form at once (the document's content is going).
    void DropWindow();
    InstrWBase* Window() const { return window_.get(); }
    DlgForm* Form() const { return form_; }

    void SetItemText(int id, const std::wstring& text) override;
    std::wstring ItemText(int id) const override;
    void SetItemCheck(int id, int state) override;
    int ItemCheck(int id) const override;
    void MarkItem(int id) override;
    const void* ItemWindow(int id) const override;
    const void* EditWindow(const CEdit& edit) const override;
    bool SubclassItem(CEdit& edit, unsigned id) override;
    std::wstring DocTitle() const override;
    void SetStatusText(const std::wstring& text) override;
    void SetTitle(const std::wstring& title) override;
    void RefreshMenu() override;
    void InvalidateView() override;
    void FitParentFrame() override;
    void CloseParentFrame() override;
    int TabPlace() const override;
    void MoveTabTo(int place) override;

    // Printing: the form's labels and values on one page, under the window's title.
    wxWindow* PrintedWindow() override { return this; }
    std::wstring PrintTitle() const override { return title_; }
    unsigned PageCount(wxDC& dc) override;
    bool PrintPage(wxDC& dc, unsigned page, unsigned pages) override;

private:
    std::unique_ptr<InstrWBase> window_;
    PrgFrame* frame_ = nullptr;
    DlgForm* form_ = nullptr;
    unsigned m_lpszTemplateName = kTemplateId;
    std::wstring title_;
};

}  // namespace Dravenco
