#pragma once
// Driving realised forms and modal dialogs from a test: pending events are
// run until a condition holds, and a modal dialog is worked while it runs.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "ui/DlgControls.h"

namespace Dravenco::Testing {

// Runs pending events until the condition holds or nothing more happens
// after many rounds; returns the condition.
inline bool RunEventsUntil(const std::function<bool()>& condition) {
    for (int round = 0; round < 400 && !condition(); ++round) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return condition();
}

inline void RunPendingEvents() {
    for (int round = 0; round < 20; ++round) wxTheApp->Yield(true);
}

// The modal dialog shown last, or null.
inline wxDialog* ShownModalDialog() {
    for (auto node = wxTopLevelWindows.GetLast(); node; node = node->GetPrevious())
        if (auto* dialog = dynamic_cast<wxDialog*>(node->GetData()); dialog && dialog->IsModal()) return dialog;
    return nullptr;
}

// `work` runs once the next modal dialog is up and should end it; a dialog
// left open fails the test and is cancelled, so that the test goes on.
inline void WhileModal(std::function<void(wxDialog&)> work) {
    wxTheApp->CallAfter([work] {
        wxDialog* dialog = nullptr;
        RunEventsUntil([&] { return (dialog = ShownModalDialog()) != nullptr; });
        if (!dialog) return;
        work(*dialog);
        if (dialog->IsModal()) {
            ADD_FAILURE() << "the dialog was left open";
            dialog->EndModal(wxID_CANCEL);
        }
    });
}

// As WhileModal, for the dialog that opens over `outer` or after it: a timer
// looks for a modal dialog other than `outer`, so that the work on `outer` can
// go on to open it.
inline void WhileModalOver(wxDialog& outer, std::function<void(wxDialog&)> work) {
    auto* timer = new wxTimer;
    auto rounds = std::make_shared<int>(500);
    // Weak: a dialog made after `outer` has gone may take its address.
    const wxWeakRef<wxDialog> first(&outer);
    timer->Bind(wxEVT_TIMER, [timer, rounds, first, work](wxTimerEvent&) {
        wxDialog* dialog = ShownModalDialog();
        if (!dialog || dialog == first.get()) {
            if (--*rounds > 0) return;
            ADD_FAILURE() << "no dialog over the first";
        } else {
            timer->Stop();
            work(*dialog);
            if (dialog->IsModal()) {
                ADD_FAILURE() << "the inner dialog was left open";
                dialog->EndModal(wxID_CANCEL);
            }
        }
        timer->Stop();
        wxTheApp->CallAfter([timer] { delete timer; });
    });
    timer->Start(20);
}

// A real click (through the display) in the middle of a window.
inline void ClickOn(wxWindow& window, int button = wxMOUSE_BTN_LEFT) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(window.GetScreenRect().GetPosition() + window.GetSize() / 2);
    RunPendingEvents();
    mouse.MouseClick(button);
    RunPendingEvents();
}

// A button pressed as the operator presses it: its click event reaches the form's handlers.
inline void PressButton(wxWindow& form, int id) {
    auto* button = dynamic_cast<wxButton*>(DlgItem(&form, id));
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

}  // namespace Dravenco::Testing
