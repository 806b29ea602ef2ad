#pragma once
// A template realised as the form of a window, as a view holds it, with a
// host that records every (id, code) it hears.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>

#include "ui/DlgControls.h"
#include "editors/DlgForm.h"
#include "editors/templates/WinConstants.h"
#include "tests/editors/GuiHelpers.h"

namespace Dravenco::Testing {

using Heard = std::pair<unsigned, int>;

inline InterfItem FormContainer(int32_t cx = 300, int32_t cy = 120, uint32_t extraStyle = 0) {
    return InterfItem(0, 0, Win::WS_CHILD | Win::WS_VISIBLE | Win::DS_SETFONT | extraStyle, L"", 0, 0, cx, cy, 0, 0,
                      L"");
}

inline InterfItem Control(int32_t id, int32_t cls, uint32_t style, std::wstring title, int32_t x, int32_t y,
                          int32_t cx, int32_t cy, uint32_t exStyle = 0) {
    return InterfItem(id, cls, style, std::move(title), x, y, cx, cy, exStyle, 0, L"");
}

class RealisedForm : public testing::Test {
protected:
    RealisedForm()
        : frame_(new wxFrame(nullptr, wxID_ANY, "host", wxPoint(0, 0), wxSize(900, 500))),
          host_(new wxPanel(frame_)) {}
    ~RealisedForm() override {
        frame_->Destroy();
        RunPendingEvents();
    }

    DlgForm* Realise(const InterfWin& win) {
        form_ = CreateDlgIndirect(win.WinTemplate(), host_, [this](unsigned id, int code, void* extra) {
            heard_.emplace_back(id, code);
            return answer_ ? answer_(id, code, extra) : true;
        });
        frame_->Show();
        frame_->Raise();
        RunPendingEvents();
        return form_;
    }

    template <class Kind>
    Kind* Item(int id) {
        auto* control = dynamic_cast<Kind*>(DlgItem(form_, id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    bool Heard(unsigned id, int code) const {
        return std::find(heard_.begin(), heard_.end(), Testing::Heard(id, code)) != heard_.end();
    }

    wxFrame* frame_;
    wxPanel* host_;  // where a view holds its form
    DlgForm* form_ = nullptr;
    std::vector<Testing::Heard> heard_;
    CommandRoute answer_;  // the host's answer; true for everything when unset
};

}  // namespace Dravenco::Testing
