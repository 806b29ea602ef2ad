// Templates realised as real controls on the display: what each style makes,
// where it goes in pixels, and what the host hears when the user acts.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include "editors/DlgEdit.h"
#include "editors/DlgItems.h"
#include "editors/DlgUnits.h"
#include "editors/templates/TemplateParse.h"
#include "tests/editors/RealisedForm.h"
#include "tests/support/Screenshot.h"

namespace Dravenco {
namespace {

using namespace Win;
using namespace Testing;

using Realised = RealisedForm;

// One form holds a control for each case, and each case then checks its own control. A new style
// is covered by adding a row to the table.
TEST_F(Realised, EachStyleMakesTheControlItNames) {
    struct Case {
        int32_t cls;
        uint32_t style;
        uint32_t exStyle;
        std::function<void(wxWindow*)> check;
    };
    // Several cases differ by one bit of the style word. Compared with 0x50010000, 0x40010000 is
    // not visible, 0x58010000 is disabled and 0x50000000 has no tab stop; the lowest digits choose
    // the kind within a class.
    const Case cases[] = {
        {CLS_EDIT, 0x50010006, 0, [](wxWindow* w) {  // right-aligned, multi-line, no border
             auto* edit = dynamic_cast<DlgEdit*>(w);
             ASSERT_TRUE(edit);
             EXPECT_TRUE(edit->IsMultiLine() && edit->HasFlag(wxTE_RIGHT) && edit->IsEditable());
             EXPECT_EQ(edit->GetBorder(), wxBORDER_NONE);
         }},
        {CLS_EDIT, 0x50010806, WS_EX_CLIENTEDGE, [](wxWindow* w) {  // read-only and sunken
             auto* edit = dynamic_cast<DlgEdit*>(w);
             ASSERT_TRUE(edit);
             EXPECT_FALSE(edit->IsEditable());
             EXPECT_EQ(edit->GetBorder(), wxBORDER_SUNKEN);
         }},
        {CLS_EDIT, 0x50810000, 0, [](wxWindow* w) {  // one line with a plain border
             auto* edit = dynamic_cast<DlgEdit*>(w);
             ASSERT_TRUE(edit);
             EXPECT_TRUE(edit->IsSingleLine() && !edit->HasFlag(wxTE_RIGHT) && !edit->HasFlag(wxTE_CENTRE));
             EXPECT_EQ(edit->GetBorder(), wxBORDER_SIMPLE);
         }},
        {CLS_BUTTON, 0x50010005, 0, [](wxWindow* w) {  // 3-state, the user cannot toggle it
             auto* box = dynamic_cast<DlgCheckBox*>(w);
             ASSERT_TRUE(box);
             EXPECT_TRUE(box->Is3State() && !box->UserToggles());
         }},
        {CLS_BUTTON, 0x50010006, 0, [](wxWindow* w) {  // 3-state, toggled through all three
             auto* box = dynamic_cast<DlgCheckBox*>(w);
             ASSERT_TRUE(box);
             EXPECT_TRUE(box->Is3State() && box->Is3rdStateAllowedForUser() && box->UserToggles());
         }},
        {CLS_BUTTON, 0x50010003, 0, [](wxWindow* w) {  // 2-state
             auto* box = dynamic_cast<DlgCheckBox*>(w);
             ASSERT_TRUE(box);
             EXPECT_TRUE(!box->Is3State() && box->UserToggles());
         }},
        {CLS_BUTTON, 0x50010002, 0, [](wxWindow* w) {  // 2-state that only the program changes
             auto* box = dynamic_cast<DlgCheckBox*>(w);
             ASSERT_TRUE(box);
             EXPECT_TRUE(!box->Is3State() && !box->UserToggles());
         }},
        {CLS_BUTTON, 0x50010000, 0, [](wxWindow* w) {
             EXPECT_TRUE(dynamic_cast<wxButton*>(w));
             EXPECT_NE(dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(w))->GetDefaultItem(), w);
         }},
        {CLS_BUTTON, 0x50010001, 0, [](wxWindow* w) {  // the default push button
             EXPECT_TRUE(dynamic_cast<wxButton*>(w));
             EXPECT_EQ(dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(w))->GetDefaultItem(), w);
         }},
        {CLS_STATIC, 0x50000002, 0, [](wxWindow* w) {
             ASSERT_TRUE(dynamic_cast<wxStaticText*>(w));
             EXPECT_TRUE(w->HasFlag(wxALIGN_RIGHT));
         }},
        {CLS_COMBOBOX, 0x50010003, 0, [](wxWindow* w) {  // a list to choose from
             ASSERT_TRUE(dynamic_cast<wxComboBox*>(w));
             EXPECT_TRUE(w->HasFlag(wxCB_READONLY));
         }},
        {CLS_COMBOBOX, 0x50010102, 0, [](wxWindow* w) {  // a sorted list with an edit field
             ASSERT_TRUE(dynamic_cast<wxComboBox*>(w));
             EXPECT_TRUE(!w->HasFlag(wxCB_READONLY) && w->HasFlag(wxCB_SORT));
         }},
        {CLS_EDIT, 0x40010000, 0, [](wxWindow* w) { EXPECT_FALSE(w->IsShown()); }},      // not visible
        {CLS_EDIT, 0x58010000, 0, [](wxWindow* w) { EXPECT_FALSE(w->IsEnabled()); }},    // disabled
        {CLS_EDIT, 0x50000000, 0, [](wxWindow* w) {                                       // no tab stop
             EXPECT_TRUE(w->IsShown() && w->IsEnabled());
             EXPECT_FALSE(w->CanAcceptFocusFromKeyboard());
         }},
    };
    // The form itself comes first in the list and the controls follow it.
    std::vector<InterfItem> items{FormContainer(400, 200)};
    // The ids count up from 9000 in table order. Rows are 12 units apart and 11 high, so they
    // never overlap: the fifteenth starts at 178 and ends at 189, inside the form's 200.
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(cases)); ++i)
        items.push_back(Control(9000 + i, cases[i].cls, cases[i].style, L"", 10, 10 + 12 * i, 60, 11, cases[i].exStyle));
    Realise(InterfWin(items));
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The checks are shared code in one loop, so the style is added to each failure message to
        // tell which row it came from.
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << cases[i].style);
        // An ASSERT inside a check leaves only that lambda, so the remaining cases are still run.
        cases[i].check(DlgItem(form_, 9000 + static_cast<int>(i)));
    }
}

TEST_F(Realised, ControlsSitInDialogUnitsOfTheTemplateFontInTabOrder) {
    // The template names its own font. Dialog units depend on the font, so all sizes below have to
    // follow from 12-point Liberation Serif and not from the default font.
    InterfItem container = FormContainer(200, 100);
    container.fontSize_ = 12;
    container.fontName_ = L"Liberation Serif";
    Realise(InterfWin({
        container,
        Control(9001, CLS_BUTTON, 0x50010000, L"Refresh", 2, -1, 60, 13),
        Control(9003, CLS_EDIT, 0x50010006, L".", 84, 13, 32, 11, WS_EX_CLIENTEDGE),
        Control(9002, CLS_STATIC, 0x50000000, L"Set point", 2, 13, 80, 10),
    }));
    const wxSize base = form_->BaseUnits();
    // The form must use the same base units that are measured on it afterwards, or its controls
    // would be placed by another font than the one they show.
    EXPECT_EQ(base, DialogBaseUnits(*form_));
    EXPECT_EQ(form_->GetFont().GetFaceName(), "Liberation Serif");
    EXPECT_EQ(form_->GetFont().GetPointSize(), 12);
    EXPECT_GT(base.x, 6);  // larger than the 8-point default
    // Widths count in quarters of the horizontal base unit and heights in eighths of the vertical
    // one. With a base of 8 by 16, the 200 by 100 units would be 400 by 200 pixels.
    EXPECT_EQ(form_->GetClientSize(), wxSize(DialogToPixels(200, base.x, 4), DialogToPixels(100, base.y, 8)));

    const wxRect button = Item<wxButton>(9001)->GetRect();
    // The y of -1 is kept and not cut off at 0, so the button begins above the form's edge.
    EXPECT_EQ(button, wxRect(DialogToPixels(2, base.x, 4), DialogToPixels(-1, base.y, 8), DialogToPixels(60, base.x, 4),
                             DialogToPixels(13, base.y, 8)));
    EXPECT_LT(button.y, 0);  // one unit above the top edge
    EXPECT_EQ(Item<wxTextCtrl>(9003)->GetPosition(), wxPoint(DialogToPixels(84, base.x, 4), DialogToPixels(13, base.y, 8)));

    std::vector<int> order;
    // wxWidgets moves the focus in the order of the children. That order must be the template's,
    // 9003 before 9002, and not the order of the ids.
    for (wxWindow* child : form_->GetChildren()) order.push_back(child->GetId());
    EXPECT_EQ(order, (std::vector<int>{9001, 9003, 9002}));
}

TEST(DialogUnits, RoundHalfAwayFromZeroAndMapEachValueOnItsAxis) {
    struct Case {
        int value, base, units, pixels;
    } cases[] = {{0, 6, 4, 0}, {1, 6, 4, 2}, {3, 6, 4, 5}, {-3, 6, 4, -5}, {-1, 13, 8, -2}, {8, 13, 8, 13}, {9, 13, 8, 15}};
    // Traced: 3 * 6 / 4 is 4.5 and gives 5, -3 gives -5, -1 * 13 / 8 is -1.625 and gives -2, and 9
    // * 13 / 8 is 14.625 and gives 15. Plain integer division would cut all of these towards zero.
    for (const auto& c : cases) EXPECT_EQ(DialogToPixels(c.value, c.base, c.units), c.pixels) << c.value;

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "units");
    const wxSize base = DialogBaseUnits(*frame);
    const InterfItem mapped = MapItemRect(frame, Control(7, CLS_EDIT, 0x50010006, L"x", 10, 20, 30, 40, 0x200));
    // Only the four coordinates are converted; id, class, style, title and extended style pass
    // through unchanged.
    EXPECT_EQ(mapped, Control(7, CLS_EDIT, 0x50010006, L"x", DialogToPixels(10, base.x, 4), DialogToPixels(20, base.y, 8),
                              DialogToPixels(30, base.x, 4), DialogToPixels(40, base.y, 8), 0x200));
    EXPECT_EQ(MapItemsRect(frame, {mapped, mapped}).size(), 2u);
    frame->Destroy();
}

// Acts on each kind of control and looks for the matching (id, code) pair in heard_. Waiting with
// RunEventsUntil is needed because simulated input arrives through the event loop.
TEST_F(Realised, TheHostHearsClicksChangesSelectionsAndFocusLosses) {
    Realise(InterfWin({
        FormContainer(),
        Control(9000, CLS_BUTTON, 0x50010000, L"Refresh", 2, 2, 60, 13),
        Control(9001, CLS_EDIT, 0x50010006, L".", 84, 20, 40, 11, WS_EX_CLIENTEDGE),
        Control(9002, CLS_BUTTON, 0x50010005, L"fixed", 2, 40, 60, 10),
        Control(9003, CLS_BUTTON, 0x50010006, L"three", 2, 55, 60, 10),
        Control(9004, CLS_BUTTON, 0x50010003, L"two", 2, 70, 60, 10),
        Control(9005, CLS_COMBOBOX, 0x50010003, L"", 84, 40, 60, 50),
    }));
    SaveScreenshot(*form_, "realised-form");

    ClickOn(*Item<wxButton>(9000));
    EXPECT_TRUE(RunEventsUntil([&] { return Heard(9000, BN_CLICKED); }));

    auto* fixed = Item<wxCheckBox>(9002);
    // Puts the box in its third state from the program. The click below must be reported to the
    // host without changing that state.
    ButtonSetCheck(form_, 9002, 2);
    ClickOn(*fixed);
    EXPECT_TRUE(RunEventsUntil([&] { return Heard(9002, BN_CLICKED); }));
    EXPECT_EQ(fixed->Get3StateValue(), wxCHK_UNDETERMINED);  // the program's state stays

    auto* three = Item<wxCheckBox>(9003);
    std::vector<wxCheckBoxState> cycle;
    for (int click = 0; click < 3; ++click) {
        ClickOn(*three);
        RunPendingEvents();
        cycle.push_back(three->Get3StateValue());
    }
    // A set is compared, so the order in which the states follow each other is left open; only a
    // repeated state would fail.
    EXPECT_EQ(std::set(cycle.begin(), cycle.end()).size(), 3u);  // all three states, one per click
    ClickOn(*Item<wxCheckBox>(9004));
    EXPECT_TRUE(RunEventsUntil([&] { return ButtonGetCheck(form_, 9004); }));

    // Earlier entries are dropped, so that an empty list proves that setting a text from the
    // program is not reported.
    heard_.clear();
    EditSetText(form_, 9001, L"12.5");  // the program's text is no change
    RunPendingEvents();
    EXPECT_TRUE(heard_.empty());
    auto* edit = Item<DlgEdit>(9001);
    ClickOn(*edit);
    // The caret is moved behind 12.5 first, so that the 7 is appended wherever the click had put
    // it.
    wxUIActionSimulator().Char(WXK_END);
    wxUIActionSimulator().Text("7");
    EXPECT_TRUE(RunEventsUntil([&] { return Heard(9001, EN_CHANGE); }));
    EXPECT_EQ(EditGetText(form_, 9001), L"12.57");
    // A click on the button takes the focus from the edit field, which is what the host has to
    // hear.
    ClickOn(*Item<wxButton>(9000));
    EXPECT_TRUE(RunEventsUntil([&] { return Heard(9001, EN_KILLFOCUS); }));

    auto* choice = Item<wxComboBox>(9005);
    choice->Append("Celsius");
    choice->Append("Fahrenheit");
    choice->SetSelection(1);
    // SetSelection raises no event, so the user's choice is imitated by hand. The single event
    // must reach the host as two codes, CBN_SELCHANGE and CBN_SELENDOK.
    wxCommandEvent selected(wxEVT_COMBOBOX, 9005);
    selected.SetEventObject(choice);
    selected.SetInt(1);
    choice->ProcessWindowEvent(selected);
    EXPECT_TRUE(Heard(9005, CBN_SELCHANGE) && Heard(9005, CBN_SELENDOK));
    // The combo box needs the focus before it can lose it to the edit field.
    choice->SetFocus();
    RunPendingEvents();
    ClickOn(*edit);
    EXPECT_TRUE(RunEventsUntil([&] { return Heard(9005, CBN_KILLFOCUS); }));
}

TEST_F(Realised, EnterStandsForTheDefaultButtonAndEscapeForCancel) {
    Realise(InterfWin({
        FormContainer(),
        Control(9001, CLS_EDIT, 0x50010006, L"", 2, 2, 60, 11, WS_EX_CLIENTEDGE),
        Control(9002, CLS_EDIT, 0x50A11044, L"", 2, 20, 60, 30, WS_EX_CLIENTEDGE),  // wants new lines
        Control(9003, CLS_BUTTON, 0x50010001, L"Go", 80, 2, 40, 13),
    }));
    // Field 9001 is multi-line by its style but does not ask for new lines, so Enter has to press
    // the default button 9003 and leave the text empty.
    ClickOn(*Item<wxTextCtrl>(9001));
    wxUIActionSimulator keys;
    keys.Char(WXK_RETURN);
    EXPECT_TRUE(RunEventsUntil([&] { return Heard(9003, BN_CLICKED); }));
    EXPECT_EQ(EditGetText(form_, 9001), L"");  // no new line in a value
    keys.Char(WXK_ESCAPE);
    // The template has no button with the id IDCANCEL; Escape is reported to the host all the
    // same.
    EXPECT_TRUE(RunEventsUntil([&] { return Heard(IDCANCEL, BN_CLICKED); }));

    heard_.clear();
    // This field does want new lines: Enter is stored as one between a and b, and the default
    // button must stay silent.
    ClickOn(*Item<wxTextCtrl>(9002));
    keys.Text("a");
    keys.Char(WXK_RETURN);
    keys.Text("b");
    EXPECT_TRUE(RunEventsUntil([&] { return EditGetText(form_, 9002) == L"a\nb"; }));
    EXPECT_FALSE(Heard(9003, BN_CLICKED));
}

TEST_F(Realised, ScrollBarsScrollOverTheWholeForm) {
    Realise(InterfWin({
        FormContainer(400, 300, WS_HSCROLL | WS_VSCROLL),
        Control(9001, CLS_STATIC, 0x50000000, L"far down", 10, 280, 60, 10),
    }));
    const wxSize content = form_->ContentSize();
    EXPECT_EQ(form_->GetVirtualSize(), content);
    // Half the content size leaves something to scroll in both directions.
    form_->SetClientSize(content / 2);
    const int before = Item<wxStaticText>(9001)->GetPosition().y;
    // Scroll counts in scroll units and not in pixels, hence the factor stepY in the check below.
    form_->Scroll(0, 10);
    RunPendingEvents();
    int stepX = 0, stepY = 0;
    form_->GetScrollPixelsPerUnit(&stepX, &stepY);
    EXPECT_GT(stepX, 0);
    // Child positions are relative to the visible area, so after ten units down the text lies ten
    // steps higher than before.
    EXPECT_EQ(Item<wxStaticText>(9001)->GetPosition().y, before - 10 * stepY);
}

TEST_F(Realised, WhatCannotBeMadeIsRefusedBeforeAnythingIsMade) {
    const InterfItem refused[] = {
        Control(9001, 0x83, 0x50010000, L"", 2, 2, 60, 40),                 // a list box
        Control(9001, CLS_BUTTON, 0x50010009, L"radio", 2, 2, 60, 10),      // a radio button
        Control(9001, CLS_COMBOBOX, 0x50010000, L"", 2, 2, 60, 40),         // a combo box of no kind
    };
    // A valid edit control stands before the refused item each time. If controls were made one by
    // one until the failure, the host would be left with a child, so the empty child list shows
    // that the whole template is checked first.
    for (const InterfItem& item : refused) {
        const InterfWin win({FormContainer(), Control(9000, CLS_EDIT, 0x50010006, L"", 2, 2, 60, 11), item});
        EXPECT_THROW(CreateDlgIndirect(win.WinTemplate(), host_, {}), TemplateError);
        EXPECT_TRUE(host_->GetChildren().empty());
    }
    // Bytes that do not form a template at all are refused with the same exception, again without
    // leaving a window in the host.
    const VUC notATemplate = {0x40, 0, 0, 0x50, 0, 0};
    EXPECT_THROW(CreateDlgIndirect(notATemplate, host_, {}), TemplateError);
    EXPECT_TRUE(host_->GetChildren().empty());
}

}  // namespace
}  // namespace Dravenco
