// Controls of a real dialog set and read by id, and values exchanged with them.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <map>

#include "core/Dictionary.h"
#include "core/Durations.h"
#include "core/Utf8WStreamBuf.h"
#include "ui/DataExchange.h"
#include "ui/DlgControls.h"
#include "ui/OleDates.h"
#include "tests/support/ScopedTimeZone.h"

namespace Dravenco {
namespace {

// The ids run from 1001 to 1005 in the order written; kMissing is given to no control, so looking
// it up has to fail.
enum { kThreeState = 1001, kTwoState, kEdit, kCombo, kChoice, kMissing = 1999 };

// A shown dialog with one control of each kind the helpers handle, built afresh for each test. The
// dialog owns its controls, so the raw pointers here are valid only until it is destroyed.
class Dialog : public testing::Test {
protected:
    Dialog() : dialog_(new wxDialog(nullptr, wxID_ANY, "helpers")) {
        new wxCheckBox(dialog_, kThreeState, "three", wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
        new wxCheckBox(dialog_, kTwoState, "two");
        edit_ = new wxTextCtrl(dialog_, kEdit, "start");
        const wxString entries[] = {"Celsius", "Fahrenheit", "Kelvin"};
        combo_ = new wxComboBox(dialog_, kCombo, "", wxDefaultPosition, wxDefaultSize, 3, entries);
        choice_ = new wxChoice(dialog_, kChoice, wxDefaultPosition, wxDefaultSize, 3, entries);
        dialog_->Show();  // not modal: nothing waits on it
        // The messages of refused texts come from the dictionary.
        EXPECT_TRUE(LoadDictionary(Utf8ToWide(X571M_SOURCE_DIR), false));
        SetLanguage(0);
    }
    // Destroy, not delete: wxWidgets may put off deleting a top-level window until its pending
    // events are done.
    ~Dialog() override { dialog_->Destroy(); }

    wxDialog* dialog_;
    wxTextCtrl* edit_;
    wxComboBox* combo_;
    wxChoice* choice_;
};

// The three-way value and the raw state count in opposite directions: 0 gives raw 2
// (indeterminate), 1 gives 1 (checked) and 2 gives 0 (unchecked). Values outside that range, here
// 5 and -1, end up indeterminate like 0.
TEST_F(Dialog, ThreeWayStatesOfACheckBox) {
    const std::pair<int, int> cases[] = {{0, 2}, {1, 1}, {2, 0}, {5, 2}, {-1, 2}};  // three-way → raw state
    for (auto [threeWay, state] : cases) {
        ButtonSetCheck3(dialog_, kThreeState, threeWay);
        EXPECT_EQ(ButtonGetCheckState(dialog_, kThreeState), state) << threeWay;
        EXPECT_EQ(ButtonGetCheck(dialog_, kThreeState), state != 0) << threeWay;  // indeterminate is true
    }
    ButtonSetCheck(dialog_, kTwoState, true);
    EXPECT_TRUE(ButtonGetCheck(dialog_, kTwoState));
    // ButtonSetCheck takes the raw state, not the three-way value, so 2 asks for indeterminate,
    // which a box without that style cannot show.
    ButtonSetCheck(dialog_, kTwoState, 2);  // a two-state box shows it checked
    EXPECT_EQ(ButtonGetCheckState(dialog_, kTwoState), 1);
    ButtonSetCheck(dialog_, kTwoState, 0);
    EXPECT_FALSE(ButtonGetCheck(dialog_, kTwoState));
}

// Each property is switched and then read from the wxWidgets control itself, so that a setter and
// a getter with the same mistake cannot hide it. The degree sign shows that text outside ASCII
// survives the round trip.
TEST_F(Dialog, TextsReadOnlyEnabledAndVisible) {
    EditSetText(dialog_, kEdit, L"12 \u00B0C");
    EXPECT_EQ(EditGetText(dialog_, kEdit), L"12 \u00B0C");
    EditSetReadOnly(dialog_, kEdit, true);
    EXPECT_FALSE(edit_->IsEditable());
    EditSetReadOnly(dialog_, kEdit, false);
    EXPECT_TRUE(edit_->IsEditable());
    WndSetEnabled(dialog_, kEdit, false);
    EXPECT_FALSE(edit_->IsEnabled());
    EditSetVisible(dialog_, kEdit, false);
    EXPECT_FALSE(edit_->IsShown());
    EditSetVisible(dialog_, kEdit, true);
    EXPECT_TRUE(edit_->IsShown());
    ButtonSetVisible(dialog_, kTwoState, false);
    EXPECT_FALSE(DlgItem(dialog_, kTwoState)->IsShown());
    // The bare lookup answers an unknown id with null; it is the helpers built on it that throw,
    // as the next test shows.
    EXPECT_EQ(DlgItem(dialog_, kMissing), nullptr);
}

// The helpers report both an absent id and a control of the wrong type as a std::bad_cast whose
// text names the function. The texts are compared to the letter, uneven prefixes and endings
// included, so rewording one breaks this test.
TEST_F(Dialog, AMissingOrWrongControlNamesTheFunctionAndChangesNothing) {
    // Catches by reference, so that what() gives the text of the derived exception. Another type
    // of exception would pass through and fail the test.
    auto failure = [](auto call) -> std::string {
        try {
            call();
        } catch (const std::bad_cast& bad) {
            return bad.what();
        }
        return "no exception";
    };
    EXPECT_EQ(failure([&] { ButtonSetCheck(dialog_, kMissing, 1); }), "In ButtonSetCheck(CWnd* pWnd,int id,bool check)");
    // The edit control exists but is no check box. The three-way setter reports the failure under
    // the name of ButtonSetCheck, not its own.
    EXPECT_EQ(failure([&] { ButtonSetCheck3(dialog_, kEdit, 1); }), "In ButtonSetCheck(CWnd* pWnd,int id,bool check)");
    EXPECT_EQ(failure([&] { ButtonGetCheck(dialog_, kMissing); }), "In DV::ButtonGetCheck(CWnd* pWnd,int id)");
    EXPECT_EQ(failure([&] { EditSetText(dialog_, kMissing, L"x"); }),
              "In DV::EditSetText(CDialog* pDlg,int id,std::wstring text)");
    EXPECT_EQ(failure([&] { EditGetText(dialog_, kMissing); }), "In DV::EditGetText(CWnd* pWnd,int id)");
    EXPECT_EQ(failure([&] { EditSetReadOnly(dialog_, kThreeState, true); }),
              "In DV::EditSetReadOnly(CWnd* pWnd,int id,bool readOnly) to pW");
    EXPECT_EQ(failure([&] { WndSetEnabled(dialog_, kMissing, true); }),
              "In DV::WndSetEnabled(CWnd* pWnd,int id,bool enabled)");
    EXPECT_EQ(failure([&] { ButtonSetVisible(dialog_, kMissing, true); }),
              "In DV::ButtonSetVisible(CWnd* pWnd,int id,bool visible) to pW");
    EXPECT_EQ(failure([&] { EditSetVisible(dialog_, kMissing, true); }),
              "In DV::EditSetVisible(CWnd* pWnd,int id,bool visible)");
    EXPECT_EQ(edit_->GetValue(), "start");
}

// The second member of DataExchange gives the direction: false copies the variable into the
// control, true copies the control into the variable. One DDX function serves both, which is why
// the variable is passed by reference.
TEST_F(Dialog, ExchangesTextsFlagsAndDelaysBothWays) {
    DataExchange load{dialog_, false};
    DataExchange save{dialog_, true};

    std::wstring name = L"Cella 3";
    DDX_TextW(load, kEdit, name);
    EXPECT_EQ(edit_->GetValue(), "Cella 3");
    edit_->SetValue(L"Cella 4");
    DDX_TextW(save, kEdit, name);
    EXPECT_EQ(name, L"Cella 4");

    bool on = true;
    DDX_CheckBool(load, kThreeState, on);
    EXPECT_EQ(ButtonGetCheckState(dialog_, kThreeState), 1);
    ButtonSetCheck(dialog_, kThreeState, 2);
    // Cleared first, so that the true below can only have come from the control, whose
    // indeterminate state counts as set.
    on = false;
    DDX_CheckBool(save, kThreeState, on);
    EXPECT_TRUE(on);

    // A text with colons is read as a delay even where plain seconds are expected, and a bare
    // number as seconds even where a delay is. "1 2:03:04" is 1 day, 2 hours, 3 minutes and 4
    // seconds: 86400 + 7200 + 180 + 4 = 93784.
    struct Case {
        const wchar_t* text;
        bool asText;
        int seconds;
    } delays[] = {{L"75", false, 75}, {L"1:00", false, 60}, {L"1 2:03:04", true, 93784}, {L"45", true, 45}};
    for (const auto& c : delays) {
        // No case expects -1, so an exchange that wrote nothing would show.
        int seconds = -1;
        edit_->SetValue(c.text);
        DDX_DelayOrSeconds(save, kEdit, seconds, c.asText);
        EXPECT_EQ(seconds, c.seconds) << c.text;
    }
    int seconds = 75;
    DDX_DelayOrSeconds(load, kEdit, seconds, false);
    EXPECT_EQ(edit_->GetValue(), "75");
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit, and is shown without leading zeros.
    seconds = 90061;
    DDX_Delay(load, kEdit, seconds);
    EXPECT_EQ(edit_->GetValue(), "1 1:1:1");
    edit_->SetValue("2 3:4:5");
    DDX_Delay(save, kEdit, seconds);
    // 2 days, 3 hours, 4 minutes and 5 seconds: 172800 + 10800 + 240 + 5.
    EXPECT_EQ(seconds, 183845);
}

TEST_F(Dialog, ComboStringsSelectByBeginningOrFallBackToTheText) {
    DataExchange load{dialog_, false};
    DataExchange save{dialog_, true};
    // Matching ignores case and needs only the beginning, so "fahr" selects entry 1, and saving
    // gives back the whole entry rather than what was loaded.
    std::wstring unit = L"fahr";
    DDX_CBStringW(load, kCombo, unit);
    EXPECT_EQ(combo_->GetSelection(), 1);
    DDX_CBStringW(save, kCombo, unit);
    EXPECT_EQ(unit, L"Fahrenheit");

    // No entry begins with this, so the combo box keeps it as free text, replacing the earlier
    // selection.
    unit = L"Rankine";
    DDX_CBStringW(load, kCombo, unit);
    DDX_CBStringW(save, kCombo, unit);
    EXPECT_EQ(unit, L"Rankine");

    unit = L"Kel";
    DDX_CBStringW(load, kChoice, unit);
    DDX_CBStringW(save, kChoice, unit);
    EXPECT_EQ(unit, L"Kelvin");
    // Every entry begins with the empty string, so a plain prefix search would pick Celsius.
    // Kelvin is still selected at this point, so the load has to clear it too.
    unit = L"";
    DDX_CBStringW(load, kChoice, unit);  // selects nothing rather than the first entry
    DDX_CBStringW(save, kChoice, unit);
    EXPECT_EQ(unit, L"");
    EXPECT_THROW(DDX_CBStringW(load, kEdit, unit), std::bad_cast);
}

// The zone is fixed because the texts are local time. 1721047200 is 12:40 UTC, shown as 14:40 in
// Rome's summer time; 1705320000 is 12:00 UTC, typed as 13:00 in winter.
TEST_F(Dialog, TimeValuesRoundTripInLocalTimeAndBadTextsAreRefused) {
    Testing::ScopedTimeZone zone("Europe/Rome");
    DataExchange load{dialog_, false};
    DataExchange save{dialog_, true};
    time_t when = 1721047200;  // summer time
    DDX_TimeT(load, kEdit, when);
    EXPECT_EQ(edit_->GetValue(), "2024-07-15 14:40:00");
    when = 0;
    DDX_TimeT(save, kEdit, when);
    EXPECT_EQ(when, 1721047200);

    // A "T" between date and time is accepted as well as the blank that loading writes.
    edit_->SetValue("2024-01-15T13:00:00");
    DDX_TimeT(save, kEdit, when);
    EXPECT_EQ(when, 1705320000);

    // An empty text, a word, a month 13 and a valid date with something after it: the whole text
    // has to be a date. A refusal leaves the variable at its last good value.
    for (const char* bad : {"", "tomorrow", "2024-13-01 00:00:00", "2024-01-15 13:00:00 and more"}) {
        edit_->SetValue(bad);
        try {
            DDX_TimeT(save, kEdit, when);
            ADD_FAILURE() << bad;
        } catch (const DataExchangeFailure& failure) {
            // In words, with the text and the form to type, never the exchange's own name.
            const std::wstring head =
                Translate(L"CTW_DX_Not_date", {TrimBlanks(edit_->GetValue().ToStdWstring()), L"|"});
            // The bar stands in for the second argument, so cutting there leaves the message up to
            // that point; rfind from position 0 tests that the reason begins with it.
            EXPECT_EQ(failure.reason.rfind(head.substr(0, head.find(L'|')), 0), 0u) << failure.what();
            EXPECT_EQ(std::string(failure.what()).find("DDX_TimeT"), std::string::npos);
        }
        EXPECT_EQ(when, 1705320000) << bad;
    }
}

TEST_F(Dialog, NumbersShowPlainlyAndOnlyNumbersReadWholeAreTaken) {
    DataExchange load{dialog_, false};
    DataExchange save{dialog_, true};
    // Floats show up to six significant digits, without trailing zeros and without an exponent
    // even for 1e7 and 1e-5, since the reader below refuses exponents.
    const std::pair<float, const char*> shown[] = {{0.5f, "0.5"}, {10.0f, "10"}, {1.0f / 3, "0.333333"}, {1e7f, "10000000"}, {1e-5f, "0.00001"}};
    for (auto [value, text] : shown) {
        DDX_Float(load, kEdit, value);
        EXPECT_EQ(edit_->GetValue(), text);
    }
    int rows = -44;
    DDX_Int(load, kEdit, rows);
    EXPECT_EQ(edit_->GetValue(), "-44");

    struct Case {
        const char* text;
        bool isInt, isFloat;
        int intValue;
        float floatValue;
    } cases[] = {
        {"7", true, true, 7, 7.0f},         {" \t+7\n", true, true, 7, 7.0f},  {"-0", true, true, 0, 0.0f},
        {"2147483647", true, true, 2147483647, 2147483647.0f},
        {"2147483648", false, true, 0, 2147483648.0f},
        {"4.5", false, true, 0, 4.5f},      {".5", false, true, 0, 0.5f},       {"1e3", false, false, 0, 0},
        {"1E3", false, false, 0, 0},        {"2,5e1", false, false, 0, 0},      {"1.5.0", false, false, 0, 0},
        {"inf", false, false, 0, 0},        {"-", false, false, 0, 0},          {"+,5", false, true, 0, 0.5f},
        {"", false, false, 0, 0},           {"7x", false, false, 0, 0},         {"0x10", false, false, 0, 0},
        {"+-5", false, false, 0, 0},        {"--5", false, false, 0, 0},        {"1,5", false, true, 0, 1.5f},
        {"1,5x", false, false, 0, 0},       {"1.000,5", false, false, 0, 0},
        {"nan", false, false, 0, 0},        {"1e39", false, false, 0, 0},       {"\u0667", false, false, 0, 0},
    };
    // Each text is tried as an integer and as a float. Comma and point both serve as the decimal
    // sign, but not together, and surrounding blanks and one sign are allowed. 2147483648 is one
    // past the largest int, so only the float exchange takes it; the last text is a digit outside
    // ASCII.
    for (const Case& c : cases) {
        edit_->SetValue(wxString::FromUTF8(c.text));
        // Both start at 99, a result no row expects, so a refused text that still wrote to its
        // variable would be noticed.
        int i = 99;
        float f = 99;
        if (c.isInt) {
            DDX_Int(save, kEdit, i);
            EXPECT_EQ(i, c.intValue) << c.text;
        } else {
            try {
                DDX_Int(save, kEdit, i);
                ADD_FAILURE() << c.text;
            } catch (const DataExchangeFailure& failure) {
                // The reason quotes the typed text without its surrounding blanks, and the
                // exception carries the id of the control at fault.
                EXPECT_EQ(failure.reason,
                          Translate(L"CTW_DX_Not_integer", {TrimBlanks(edit_->GetValue().ToStdWstring())}));
                EXPECT_EQ(failure.id, kEdit);
                EXPECT_EQ(i, 99);
            }
        }
        if (c.isFloat) {
            DDX_Float(save, kEdit, f);
            EXPECT_EQ(f, c.floatValue) << c.text;
        } else {
            EXPECT_THROW(DDX_Float(save, kEdit, f), DataExchangeFailure) << c.text;
            EXPECT_EQ(f, 99) << c.text;
        }
    }
}

// Where the dialog keeps what it showed, a text the operator left alone keeps
// the value exactly, whatever it is; a text changed is read.
TEST_F(Dialog, ATextLeftAsShownKeepsItsValueExactly) {
    // Texts as last shown, by control id. Both exchanges point to the same map, so it has to
    // outlive them, and the save can compare against what the load wrote.
    std::map<int, std::wstring> shown;
    DataExchange load{dialog_, false, &shown};
    DataExchange save{dialog_, true, &shown};
    float ratio = 1.23456789f;
    DDX_Float(load, kEdit, ratio);
    EXPECT_EQ(edit_->GetValue(), "1.23457");
    DDX_Float(save, kEdit, ratio);
    // The shown text has lost digits: reading "1.23457" again would give a different float.
    // Equality holds only because the unchanged text leaves the variable alone.
    EXPECT_EQ(ratio, 1.23456789f);
    // This differs from the text on record, so it is parsed, and the comma is read as a decimal
    // point.
    edit_->SetValue("2,5");
    DDX_Float(save, kEdit, ratio);
    EXPECT_EQ(ratio, 2.5f);
}

}  // namespace
}  // namespace Dravenco
