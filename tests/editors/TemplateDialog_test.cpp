// Modal dialogs from template bytes: how they end, where they sit, and what
// their host hears on the way.
#include <gtest/gtest.h>

#include <functional>

#include <wx/frame.h>

#include "core/Dictionary.h"
#include "core/TextConvert.h"
#include "core/Utf8WStreamBuf.h"
#include "ui/MessageBox.h"
#include "editors/DlgUnits.h"
#include "editors/TemplateDialog.h"
#include "editors/templates/TemplateParse.h"
#include "tests/editors/RealisedForm.h"

namespace Dravenco {
namespace {

using namespace Win;
using namespace Testing;

// Numbered well away from IDOK and IDCANCEL, so the command handler can tell these controls from
// the two buttons that end the dialog.
enum { kTemplateEdit = 9004, kApply = 9005, kTemplateLabel = 9006 };

// Packs the items into template bytes. The first item is the dialog itself, at 20, 10 in dialog
// units, a position that one test converts to pixels. The OK button's style differs from the other
// buttons' in its lowest bit, BS_DEFPUSHBUTTON, which marks it as the button that Enter presses.
VUC SettingsTemplate() {
    return InterfWin({
                         InterfItem(0, 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT, L"Settings", 20, 10, 160,
                                    60, 0, 0, L""),
                         Control(kTemplateLabel, CLS_STATIC, 0x50000000, L"&Level:", 10, 45, 60, 8),
                         Control(kTemplateEdit, CLS_EDIT, 0x50810000, L"", 10, 30, 60, 12),
                         Control(IDOK, CLS_BUTTON, 0x50010001, L"OK", 10, 8, 40, 14),
                         Control(IDCANCEL, CLS_BUTTON, 0x50010000, L"Cancel", 60, 8, 40, 14),
                         Control(kApply, CLS_BUTTON, 0x50010000, L"Apply", 110, 8, 40, 14),
                     })
        .WinTemplate();
}

class Settings : public TemplateDialog {
public:
    // Ties the edit to its label, so that the message about a refused text can call the field
    // "Level".
    Settings() : TemplateDialog(SettingsTemplate()) { NameField(kTemplateEdit, {kTemplateLabel}); }
    int value_ = 3;
    std::vector<Heard> heard_;

protected:
    // Notes the command before anything decides on it, so a click on OK is recorded even when its
    // text is then refused. Apply is answered here and does not reach the base class; other
    // commands go on to it, IDOK and IDCANCEL among them.
    bool OnCmdMsg(unsigned id, int code, void* extra) override {
        heard_.emplace_back(id, code);
        return id == kApply || TemplateDialog::OnCmdMsg(id, code, extra);
    }
    // Serves both directions: the 3 in value_ reaches the edit when the dialog opens, and an
    // accepted OK brings the text back as a number. Cancelling leaves value_ as it was.
    void DoDataExchange(DataExchange& dx) override { DDX_Int(dx, kTemplateEdit, value_); }
};

// Gives the dialogs a shown owner at a known place and replaces the message box, so a refusal
// leaves a string in messages_ instead of waiting for a person to answer it.
class TemplateDialogs : public testing::Test {
protected:
    TemplateDialogs()
        : owner_(new wxFrame(nullptr, wxID_ANY, "main", wxPoint(100, 50), wxSize(600, 400))),
          previousBox_(SetMessageBoxFunction([this](wxWindow*, const std::wstring& text, const std::wstring&, long) {
              messages_.push_back(text);
              return wxOK;
          })) {
        wxTheApp->SetTopWindow(owner_);
        owner_->Show();
        RunPendingEvents();
        // The messages of refused texts come from the dictionary.
        EXPECT_TRUE(LoadDictionary(Utf8ToWide(X571M_SOURCE_DIR), false));
        SetLanguage(0);
    }
    ~TemplateDialogs() override {
        // The replacement captured this, so the former function has to be back before the fixture
        // is gone.
        SetMessageBoxFunction(previousBox_);
        wxTheApp->SetTopWindow(nullptr);
        // A frame's Destroy only queues the deletion; running the pending events carries it out
        // before the next test makes its own frame.
        owner_->Destroy();
        RunPendingEvents();
    }

    wxFrame* owner_;
    MessageBoxFunction previousBox_;
    std::vector<std::wstring> messages_;
};

TEST_F(TemplateDialogs, EndWithOneForOkAndTwoForEveryWayOfCancelling) {
    auto type = [](wxDialog& dialog, const char* text) {
        ClickOn(*DlgItem(&dialog, kTemplateEdit));
        wxUIActionSimulator().Text(text);
        // Simulated keys arrive as events, so the edit holds the text only after these have run.
        RunEventsUntil([&] { return EditGetText(&dialog, kTemplateEdit) == StrToWStr(text); });
    };
    struct Case {
        const char* name;
        std::function<void(wxDialog&)> end;
        int result;
        int value;
    } cases[] = {
        {"OK", [&](wxDialog& d) { type(d, "8"), ClickOn(*DlgItem(&d, IDOK)); }, IDOK, 8},
        {"Enter", [&](wxDialog& d) { type(d, "9"), wxUIActionSimulator().Char(WXK_RETURN); }, IDOK, 9},
        {"Cancel", [&](wxDialog& d) { type(d, "8"), ClickOn(*DlgItem(&d, IDCANCEL)); }, IDCANCEL, 3},
        {"Escape", [&](wxDialog& d) { type(d, "8"), wxUIActionSimulator().Char(WXK_ESCAPE); }, IDCANCEL, 3},
        {"close box", [&](wxDialog& d) { type(d, "8"), d.Close(); }, IDCANCEL, 3},
    };
    for (const Case& c : cases) {
        Settings settings;
        // Has to come before DoModal, which does not return until the dialog ends.
        WhileModal([&](wxDialog& dialog) {
            EXPECT_EQ(settings.GetWindow(), &dialog);
            EXPECT_EQ(EditGetText(&dialog, kTemplateEdit), L"3");
            // Emptied first, so that typing 8 gives 8 and does not mix with the 3 already shown.
            EditSetText(&dialog, kTemplateEdit, L"");
            c.end(dialog);
            RunPendingEvents();
        });
        EXPECT_EQ(settings.DoModal(), c.result) << c.name;
        EXPECT_EQ(settings.value_, c.value) << c.name;
        EXPECT_EQ(settings.GetWindow(), nullptr);
        EXPECT_EQ(settings.GetForm(), nullptr);
    }
}

TEST_F(TemplateDialogs, SitsInTheOwnersClientAreaAndStaysOpenForOtherCommandsAndRefusedTexts) {
    Settings settings;
    WhileModal([&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetParent(), owner_);
        EXPECT_EQ(dialog.GetTitle(), "Settings");
        DlgForm* form = settings.GetForm();
        EXPECT_EQ(dialog.GetClientSize(), form->ContentSize());
        // In dialog units x counts quarters of the base width and y eighths of the base height.
        // With base units of 8 by 16, for example, 20, 10 becomes 40, 20 pixels.
        const wxPoint place(DialogToPixels(20, form->BaseUnits().x, 4), DialogToPixels(10, form->BaseUnits().y, 8));
        EXPECT_EQ(dialog.GetPosition(), owner_->ClientToScreen(place));

        ClickOn(*DlgItem(&dialog, kApply));
        EXPECT_TRUE(dialog.IsModal());
        EditSetText(&dialog, kTemplateEdit, L"many");
        ClickOn(*DlgItem(&dialog, IDOK));
        EXPECT_TRUE(dialog.IsModal());
        // Named by its label, without the mnemonic and the colon.
        EXPECT_EQ(messages_, std::vector<std::wstring>{L"Level: " + Translate(L"CTW_DX_Not_integer", {L"many"})});
        ClickOn(*DlgItem(&dialog, IDCANCEL));
    });
    EXPECT_EQ(settings.DoModal(), IDCANCEL);
    std::vector<Heard> clicks;
    // Commands with other codes can be in heard_ too, so the clicks are picked out. The refused OK
    // still counts as one of the three.
    std::copy_if(settings.heard_.begin(), settings.heard_.end(), std::back_inserter(clicks),
                 [](const Heard& heard) { return heard.second == BN_CLICKED; });
    EXPECT_EQ(clicks, (std::vector<Heard>{{kApply, BN_CLICKED}, {IDOK, BN_CLICKED}, {IDCANCEL, BN_CLICKED}}));
}

TEST_F(TemplateDialogs, BytesThatAreNoTemplateAreRefusedBeforeAnyWindowIsMade) {
    // Four bytes cannot hold even a template's header. The constructor takes them as they are; the
    // error comes from DoModal.
    TemplateDialog broken(VUC{0x40, 0, 0, 0});
    const size_t windows = wxTopLevelWindows.GetCount();
    EXPECT_THROW(broken.DoModal(), TemplateError);
    EXPECT_EQ(wxTopLevelWindows.GetCount(), windows);
}

}  // namespace
}  // namespace Dravenco
