// The small dialogs that ask for one value, driven on the display as the
// operator would: clicks on their buttons, typing, Enter and Escape.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "core/Dictionary.h"
#include "core/TextConvert.h"
#include "ui/DlgControls.h"
#include "ui/MessageBox.h"
#include "editors/InputBox.h"
#include "editors/InputDlg.h"
#include "tests/editors/GuiHelpers.h"
#include "tests/editors/OptionDialogsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Screenshot.h"

namespace Dravenco {
namespace {

using namespace Testing;

// Opens the one-value dialogs for real and checks that an answer comes back only when the dialog
// is confirmed. Each test first queues its clicks and typing with WhileModal and then calls the
// Ask function or InputBox; that call blocks in the modal loop, where the queued work runs, and
// the result is checked after it returns. Refusals do not open a box: the fixture replaces the
// message box function and collects the texts. The numbers below must match the control ids of the
// dialog.
enum { kInputOk = 9000, kInputCancel = 9001, kInputDefault = 9002, kInputEdit = 9004 };

// The key goes to whatever has the focus, not to a given control, so the wanted control must be
// focused first. Pending events are then run so that the dialog has acted on the key when this
// returns.
void Press(int key) {
    wxUIActionSimulator().Char(key);
    RunPendingEvents();
}

// Lets refusals be counted and compared: a replaced message box records each text and answers at
// once, so that no second modal box stops the test.
class InputDialogs : public testing::Test {
protected:
    // The dictionary is loaded once for the whole suite, because the expected messages are built
    // with Translate.
    static void SetUpTestSuite() { ASSERT_TRUE(LoadDictionary(StrToWStr(X571M_SOURCE_DIR), false)); }

    // SetMessageBoxFunction returns the function it replaces, kept here for the destructor. The
    // lambda holds `this` and uses messages_, which is constructed after previousBox_, so it must
    // not be called before the constructor is done.
    InputDialogs()
        : previousBox_(SetMessageBoxFunction([this](wxWindow*, const std::wstring& text, const std::wstring&, long) {
              messages_.push_back(text);
              return wxOK;
          })) {}
    // The replaced function points into this object and has to go before it does. The language is
    // reset too, since a test that stops early may leave another one set.
    ~InputDialogs() override {
        SetMessageBoxFunction(previousBox_);
        SetLanguage(0);
    }

    // The current value 12 and the default 44 differ, so a result tells which of them came back.
    bool AskRows(int* out) { return AskInt(12, 44, out, L"Rows per column", L"Rows per column", L"OK", L"Cancel", L"Default"); }

    LogCapture logs_;
    MessageBoxFunction previousBox_;
    std::vector<std::wstring> messages_;
};

TEST_F(InputDialogs, DefaultRestoresTheDefaultAndOkReturnsTheValue) {
    // 7 is neither the current value nor the default, so an output that was never written would
    // show.
    int out = 7;
    WhileModal([&](wxDialog& dialog) {
        SaveScreenshot(dialog, "input-dialog");
        EXPECT_EQ(dialog.GetTitle(), "Rows per column");
        EXPECT_EQ(EditGetText(&dialog, kInputEdit), L"12");
        TypeInto(dialog, kInputEdit, "30");
        // Default only rewrites the edit: the typed 30 becomes 44 and the dialog stays up until
        // OK.
        Click(dialog, kInputDefault);
        EXPECT_EQ(EditGetText(&dialog, kInputEdit), L"44");
        EXPECT_TRUE(dialog.IsModal());
        Click(dialog, kInputOk);
    });
    EXPECT_TRUE(AskRows(&out));
    EXPECT_EQ(out, 44);

    WhileModal([&](wxDialog& dialog) { Click(dialog, kInputOk); });
    EXPECT_TRUE(AskRows(&out));
    EXPECT_EQ(out, 12);  // unchanged: the value passed in

    WhileModal([&](wxDialog& dialog) {
        // Blanks around the number are accepted: " 55 " is read as 55.
        TypeInto(dialog, kInputEdit, " 55 ");
        Press(WXK_RETURN);  // Enter stands for OK
    });
    EXPECT_TRUE(AskRows(&out));
    EXPECT_EQ(out, 55);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(InputDialogs, CancelAndEscapeLeaveTheOutputAlone) {
    const std::function<void(wxDialog&)> endings[] = {
        [](wxDialog& dialog) { Click(dialog, kInputCancel); },
        [](wxDialog&) { Press(WXK_ESCAPE); },
        [](wxDialog& dialog) { dialog.Close(); },  // the window's close box
    };
    for (const auto& end : endings) {
        int out = 7;
        WhileModal([&](wxDialog& dialog) {
            // 99 is a valid entry, so it would reach `out` if one of these endings counted as a
            // confirmation.
            TypeInto(dialog, kInputEdit, "99");
            end(dialog);
        });
        EXPECT_FALSE(AskRows(&out));
        EXPECT_EQ(out, 7);
    }
}

// The message names the field by its label and says what was typed.
TEST_F(InputDialogs, ATextThatIsNoNumberKeepsTheDialogOpenWithAMessage) {
    // A comma counts as the decimal point, so "1,5" gives 1.5, while exponents, "inf", an empty
    // text and trailing letters are refused.
    struct Case {
        const char* typed;
        bool refused;
        float value;
    } floats[] = {
        {"1.25", false, 1.25f}, {"-3", false, -3.0f}, {"1e3", true, 0},           {"1,5", false, 1.5f},
        {"1e50", true, 0},      {"inf", true, 0},     {"", true, 0},           {"1,5x", true, 0},
    };
    for (const Case& c : floats) {
        messages_.clear();
        float out = -1;
        bool stayedOpen = false;
        WhileModal([&](wxDialog& dialog) {
            EXPECT_EQ(EditGetText(&dialog, kInputEdit), L"0.5");
            TypeInto(dialog, kInputEdit, c.typed);
            Click(dialog, kInputOk);
            stayedOpen = dialog.IsModal();
            // A refused text leaves the dialog running, and AskFloat returns only once it is
            // ended, hence the Cancel.
            if (stayedOpen) Click(dialog, kInputCancel);
        });
        const bool ok = AskFloat(0.5f, 0.5f, &out, L"Line thickness", L"Line thickness", L"OK", L"Cancel", L"Default");
        if (c.refused) {
            EXPECT_TRUE(stayedOpen && !ok) << c.typed;
            EXPECT_EQ(messages_, std::vector<std::wstring>{L"Line thickness: " +
                                                           Translate(L"CTW_DX_Not_number", {StrToWStr(c.typed)})})
                << c.typed;
            EXPECT_EQ(out, -1);
        } else {
            EXPECT_TRUE(ok && !stayedOpen) << c.typed;
            EXPECT_EQ(out, c.value) << c.typed;
        }
    }

    int rows = 7;
    WhileModal([&](wxDialog& dialog) {
        // The last text is a whole number but larger than 2,147,483,647, the most a 32-bit int
        // holds, so it is refused like the others.
        for (const char* typed : {"abc", "4.5", "99999999999"}) {
            TypeInto(dialog, kInputEdit, typed);
            Click(dialog, kInputOk);
            EXPECT_TRUE(dialog.IsModal()) << typed;
            EXPECT_EQ(wxWindow::FindFocus(), DlgItem(&dialog, kInputEdit)) << typed;  // back where the fault is
        }
        Click(dialog, kInputCancel);
    });
    // The work queued above has not run yet; it starts inside AskRows. Clearing here therefore
    // drops only the message left by the float cases.
    messages_.clear();
    EXPECT_FALSE(AskRows(&rows));
    std::vector<std::wstring> said;
    for (const wchar_t* typed : {L"abc", L"4.5", L"99999999999"})
        said.push_back(L"Rows per column: " + Translate(L"CTW_DX_Not_integer", {typed}));
    EXPECT_EQ(messages_, said);
    EXPECT_EQ(rows, 7);
}

TEST_F(InputDialogs, TextsComeBackAsTyped) {
    std::wstring format = L"unchanged";
    WhileModal([&](wxDialog& dialog) {
        EXPECT_EQ(EditGetText(&dialog, kInputEdit), L"%5.1f");
        Click(dialog, kInputDefault);  // an empty default empties the edit
        EXPECT_EQ(EditGetText(&dialog, kInputEdit), L"");
        Click(dialog, kInputOk);
    });
    // An empty text is a valid answer here, unlike for numbers: the call succeeds and "unchanged"
    // is overwritten with nothing.
    EXPECT_TRUE(AskWString(L"%5.1f", L"", &format, L"Number format", L"Number format", L"OK", L"Cancel", L"Default"));
    EXPECT_EQ(format, L"");

    std::string unit = "x";
    WhileModal([&](wxDialog& dialog) {
        EXPECT_EQ(EditGetText(&dialog, kInputEdit), L"\u00B0C");  // UTF-8 in, characters shown
        TypeInto(dialog, kInputEdit, "K");
        EditSetText(&dialog, kInputEdit, EditGetText(&dialog, kInputEdit) + L"\u00E9");
        Click(dialog, kInputOk);
    });
    // The literal is split because a hex escape takes all hex digits that follow: without the
    // break, C would be read as part of \xB0.
    EXPECT_TRUE(AskString("\xC2\xB0" "C", "", &unit, L"Unit", L"Unit", L"OK", L"Cancel", L"Default"));
    EXPECT_EQ(unit, "K\xC3\xA9");

    wxString date;
    // The current format and the default differ, so OK without typing must give back the longer
    // one, seconds included.
    WhileModal([&](wxDialog& dialog) { Click(dialog, kInputOk); });
    EXPECT_TRUE(AskCString("%Y-%m-%d %H:%M:%S", "%Y-%m-%d", &date, L"Date format", L"Date format", L"OK", L"Cancel",
                           L"Default"));
    EXPECT_EQ(date, "%Y-%m-%d %H:%M:%S");
}

TEST_F(InputDialogs, TheInputBoxGivesTheTextOnlyWhenConfirmed) {
    const InpBox::InputBoxArgs args{L"Free PDU", L"Bytes of the PDU in hexadecimal", L"03 00 10 00 02"};
    // Language 1 is set before the box is built, so that its Cancel button reads "Annulla".
    SetLanguage(1);
    WhileModal([&](wxDialog& dialog) {
        SaveScreenshot(dialog, "input-box");
        EXPECT_EQ(dialog.GetTitle(), "Free PDU");
        EXPECT_EQ(EditGetText(&dialog, 2), L"Annulla");
        EXPECT_EQ(EditGetText(&dialog, 1401), L"Bytes of the PDU in hexadecimal");
        EXPECT_FALSE(dynamic_cast<wxTextCtrl*>(DlgItem(&dialog, 1401))->IsEditable());
        Click(dialog, 2);
    });
    const InpBox::InputBoxResult cancelled = InpBox::InputBox(args);
    EXPECT_FALSE(cancelled.ok_);
    // The text stays empty on Cancel although the edit was filled from the arguments, so callers
    // must look at ok_ before using it.
    EXPECT_EQ(cancelled.text_, L"");

    SetLanguage(0);
    WhileModal([&](wxDialog& dialog) {
        EXPECT_EQ(EditGetText(&dialog, 1), L"OK");
        Click(dialog, 1);
    });
    const InpBox::InputBoxResult confirmed = InpBox::InputBox(args);
    EXPECT_TRUE(confirmed.ok_);
    EXPECT_EQ(confirmed.text_, args.text_);

    WhileModal([&](wxDialog& dialog) {
        TypeInto(dialog, 1402, "01");
        Press(WXK_RETURN);  // a new line in the text, not OK
        wxUIActionSimulator().Text("02");
        // Simulated typing arrives as events. Waiting until both lines are in the edit keeps the
        // click on OK from closing the box before "02" is there.
        RunEventsUntil([&] { return EditGetText(&dialog, 1402) == L"01\n02"; });
        Click(dialog, 1);
    });
    EXPECT_EQ(InpBox::InputBox(args).text_, L"01\n02");
}

}  // namespace
}  // namespace Dravenco
