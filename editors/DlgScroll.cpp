/*
 * Scrolls a template's form inside a dialog that may be smaller than it. MakeForm puts the form in
 * a viewport panel and sets two bars beside it; LayOut divides the client area among them and
 * hands the viewport's size to OnSize. The positions hPos_ and vPos_ belong to the ScrollModel
 * base: resizes, bar events and wheel turns go through the model first, then the bars are set from
 * it and ShowContent moves the form.
 */
#include "editors/DlgScroll.h"

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/eventfilter.h>

#include "editors/DlgForm.h"
#include "editors/templates/WinConstants.h"

namespace Dravenco::Scroll {

namespace {

void ApplyBar(wxScrollBar* bar, const BarSetting& setting) {
    // Positions 0 to max with a thumb of page positions, as far as the
    // toolkit's bar, whose last position is its range less its thumb, can say it.
    const int thumb = std::max(setting.page, 1);
    // With max 300 and page 100 the range is 400, and the last position is 400 - 100 = 300. With
    // page 0 the thumb is 1 and the range max + 1, so max can still be reached.
    bar->SetScrollbar(setting.pos, thumb, setting.max + thumb, thumb);
    // A bar with nothing to scroll is greyed but stays in place, as LayOut reserves its room in
    // any case.
    bar->Enable(setting.max > 0);
}

}  // namespace

// Wheel turns over any window of the dialog go to the dialog.
class DlgScroll::WheelFilter : public wxEventFilter {
public:
    // A filter sees the events of the whole application, hence the narrow tests in FilterEvent. It
    // must be removed on destruction, or wx would go on calling a deleted object.
    explicit WheelFilter(DlgScroll& page) : page_(page) { wxEvtHandler::AddFilter(this); }
    ~WheelFilter() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override {
        if (event.GetEventType() != wxEVT_MOUSEWHEEL) return Event_Skip;
        wxDialog* dialog = page_.GetWindow();
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (!dialog || !window || (window != dialog && !dialog->IsDescendant(window))) return Event_Skip;
        auto& wheel = static_cast<wxMouseEvent&>(event);
        if (wheel.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return Event_Skip;
        page_.OnMouseWheel(wheel.GetWheelRotation(), wheel.GetLinesPerAction(), wheel.IsPageScroll());
        // The turn is used up even when OnMouseWheel returns false, so the control under the
        // pointer does not get it.
        return Event_Processed;
    }

private:
    DlgScroll& page_;
};

DlgScroll::DlgScroll(VUC templateBytes, wxWindow* parent) : TemplateDialog(std::move(templateBytes), parent) {}

DlgScroll::~DlgScroll() = default;

DlgForm* DlgScroll::MakeForm(wxDialog& dialog, const InterfWin& win, CommandRoute route) {
    // The bars are the dialog's, not the form's.
    std::vector<InterfItem> items = win.Items();
    // Without these bits DlgForm computes scroll steps of 0; with them the form would scroll
    // inside itself as well.
    items.front().style_ &= ~(Win::WS_HSCROLL | Win::WS_VSCROLL);
    viewport_ = new wxPanel(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    hBar_ = new wxScrollBar(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    vBar_ = new wxScrollBar(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    auto* form = new DlgForm(viewport_, InterfWin(std::move(items)), std::move(route));
    // Room for the whole form and both bars: a form of 400 by 300 with bars 15 thick asks for 415
    // by 315, from which LayOut gives the viewport 400 by 300 again.
    dialog.SetClientSize(form->GetSize() + wxSize(vBar_->GetBestSize().x, hBar_->GetBestSize().y));
    BindBar(hBar_, false);
    BindBar(vBar_, true);
    dialog.Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        LayOut();
    });
    wheel_ = std::make_unique<WheelFilter>(*this);
    return form;
}

void DlgScroll::BindBar(wxScrollBar* bar, bool vertical) {
    const std::pair<wxEventTypeTag<wxScrollEvent>, int> codes[] = {
        {wxEVT_SCROLL_LINEUP, lineUp},         {wxEVT_SCROLL_LINEDOWN, lineDown},
        {wxEVT_SCROLL_PAGEUP, pageUp},         {wxEVT_SCROLL_PAGEDOWN, pageDown},
        {wxEVT_SCROLL_THUMBRELEASE, thumbPosition}, {wxEVT_SCROLL_THUMBTRACK, thumbTrack},
        {wxEVT_SCROLL_TOP, top},               {wxEVT_SCROLL_BOTTOM, bottom},
        {wxEVT_SCROLL_CHANGED, endScroll},
    };
    for (const auto& [type, code] : codes)
        bar->Bind(type, [this, vertical, code](wxScrollEvent& event) {
            if (vertical)
                OnVScroll(code, event.GetPosition());
            else
                OnHScroll(code, event.GetPosition());
        });
}

void DlgScroll::OnInitDialog() {
    TemplateDialog::OnInitDialog();
    const wxRect window = GetWindow()->GetRect();
    InitContent({window.x, window.y, window.width, window.height});
}

void DlgScroll::WidenContent(int by) {
    const wxSize content = Content()->GetSize();
    SetContentSize(content.x + by, content.y);
}

void DlgScroll::SetContentSize(int cx, int cy) {
    // The qualified name matters, as a plain call would recurse. The model has the new size before
    // LayOut asks it for new bar settings.
    ScrollModel::SetContentSize(cx, cy);
    Content()->SetSize(cx, cy);
    LayOut();
}

void DlgScroll::ShowMaximized() {
    wxDialog* dialog = GetWindow();
    const int display = wxDisplay::GetFromWindow(dialog);
    // A window that is on no display falls back to display 0.
    dialog->SetSize(wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea());
    dialog->Maximize();
    LayOut();
}

void DlgScroll::LayOut() {
    wxDialog* dialog = GetWindow();
    if (!dialog || !viewport_) return;
    const wxSize client = dialog->GetClientSize();
    const int barX = vBar_->GetBestSize().x, barY = hBar_->GetBestSize().y;
    // Both bars are always subtracted, needed or not, so the viewport's size never depends on the
    // scroll state. The lower limit of 0 covers a client area thinner than a bar.
    const int cx = std::max(client.x - barX, 0), cy = std::max(client.y - barY, 0);
    viewport_->SetSize(0, 0, cx, cy);
    hBar_->SetSize(0, cy, cx, barY);
    vBar_->SetSize(cx, 0, barX, cy);
    OnSize(cx, cy);
}

void DlgScroll::OnSize(int cx, int cy) {
    const Resized resized = Size(cx, cy);
    ApplyBar(hBar_, resized.horizontal);
    ApplyBar(vBar_, resized.vertical);
    ShowContent();
}

// A vPos_ of 120 puts the form's top at -120, so the viewport cuts off its first 120 pixels.
void DlgScroll::ShowContent() { Content()->Move(-hPos_, -vPos_); }

// Only the codes with a step touch the bar: while the thumb is dragged, the
// bar shows the drag.
void DlgScroll::OnVScroll(int code, int pos) {
    // Relies on the numeric order of the codes: any above thumbPosition is dropped before it
    // reaches the model.
    if (code > thumbPosition) return;
    VScroll(code, pos);
    // The bar takes the model's result and not pos, so bar and content agree.
    vBar_->SetThumbPosition(vPos_);
    ShowContent();
}

void DlgScroll::OnHScroll(int code, int pos) {
    if (code > thumbPosition) return;
    HScroll(code, pos);
    hBar_->SetThumbPosition(hPos_);
    ShowContent();
}

bool DlgScroll::OnMouseWheel(int zDelta, int linesPerNotch, bool pageMode) {
    const Wheeled wheeled = Wheel(zDelta, linesPerNotch, pageMode);
    if (wheeled.taken) {
        vBar_->SetThumbPosition(vPos_);
        ShowContent();
    }
    return wheeled.taken;
}

}  // namespace Dravenco::Scroll
