/*
 * Gives each test a fresh plant and main window, then undoes the global changes when the test
 * ends. Messages the dialogs raise are recorded in messages_ instead of being shown, so that no
 * box stops a modal test. The typing and clicking helpers reach a control by its id, and the id
 * must exist in the dialog.
 */
#pragma once
// The demo plant behind a main window, the language, the message boxes and
// the prompts of the option dialogs' tests, and how they type and click.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/textentry.h>

#include "core/Dictionary.h"
#include "ui/DlgControls.h"
#include "ui/MessageBox.h"
#include "tests/editors/GuiHelpers.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/FakePrompts.h"

namespace Dravenco::Testing {

inline void TypeInto(wxWindow& dialog, int id, const std::string& text) {
    auto* edit = dynamic_cast<wxTextEntry*>(DlgItem(&dialog, id));
    ASSERT_TRUE(edit) << id;
    ClickOn(*DlgItem(&dialog, id));
    edit->SelectAll();
    wxUIActionSimulator keys;
    // Deletes the selected old value; with an empty text this alone leaves the field empty.
    keys.Char(WXK_BACK);
    if (!text.empty()) keys.Text(text.c_str());
    EXPECT_TRUE(RunEventsUntil([&] { return edit->GetValue() == text; })) << text;
}

inline void Click(wxWindow& dialog, int id) { ClickOn(*DlgItem(&dialog, id)); }

class OptionDialogsOnScreen : public testing::Test {
protected:
    OptionDialogsOnScreen()
        : owner_(new wxFrame(nullptr, wxID_ANY, "x571m", wxPoint(0, 0), wxSize(800, 600))),
          plant_(DemoPlant()),
          language_(GetLanguage()),
          previousBox_(SetMessageBoxFunction([this](wxWindow*, const std::wstring& text, const std::wstring&, long) {
              // Every box is answered with OK at once.
              messages_.push_back(text);
              return wxOK;
          })) {
        wxTheApp->SetTopWindow(owner_);
        owner_->Show();
        SetLanguage(0);
        RunPendingEvents();
    }
    ~OptionDialogsOnScreen() override {
        // The installed function captures this fixture, so it must be replaced before the object
        // goes.
        SetMessageBoxFunction(previousBox_);
        SetLanguage(language_);
        wxTheApp->SetTopWindow(nullptr);
        owner_->Destroy();
        RunPendingEvents();
    }

    wxFrame* owner_;
    std::unique_ptr<InstrNet> plant_;
    int language_;
    MessageBoxFunction previousBox_;
    std::vector<std::wstring> messages_;
    FakePrompts prompts_;
};

}  // namespace Dravenco::Testing
