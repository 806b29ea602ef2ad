/*
 * Checks LayOutIWForm on small hand-made inputs, comparing ids, positions and styles with exact
 * numbers. Form builds the input, each test changes a few fields, and the result is read through
 * two lists: items, with the container first, then the buttons, then the form's own controls; and
 * controls, with one slot per parameter, whose id is 0 when the parameter has no control. Button
 * ids end at 9013 and the form's ids run from 9014 in item order, so several expectations compute
 * an index from an id.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "editors/IWFormLayout.h"

namespace Dravenco {
namespace {

// One group with one sub-group, a settable edit per parameter.
IWFormInput Form(size_t parameters) {
    IWFormInput input;
    input.buttons.assign(14, L"b");
    // Only the two buttons that a test looks up get titles of their own, since Find returns the
    // first item with a title.
    input.buttons[6] = L"command";
    input.buttons[7] = L"export";
    input.subs.push_back({L"sub", false, 0, false, false});
    input.groups.push_back({L"group", false, false, false});
    IWFormPar par;
    par.frm.frmTextOpt_ = L"p";
    par.settable = true;
    input.pars.assign(parameters, par);
    return input;
}

const InterfItem* Find(const FormLayout& layout, const std::wstring& title) {
    for (const InterfItem& item : layout.items)
        if (item.title_ == title) return &item;
    return nullptr;
}

TEST(IWFormLayoutTest, TheCommandButtonStandsOnlyForAModelWithCommandsAndNoIdShifts) {
    struct Case {
        bool hasCommands;
        int exportX, width;
    };
    // Each button takes 62 units, so without the command button the export button moves from 436
    // to 374, the command's place, and the width drops from 670 to 608.
    for (const Case c : {Case{true, 436, 670}, Case{false, 374, 608}}) {
        IWFormInput input = Form(0);
        input.hasCommands = c.hasCommands;
        const FormLayout layout = LayOutIWForm(input);
        const InterfItem* exportButton = Find(layout, L"export");
        ASSERT_NE(exportButton, nullptr);
        EXPECT_EQ(exportButton->id_, 9007);
        EXPECT_EQ(exportButton->x_, c.exportX);
        EXPECT_EQ(Find(layout, L"command") != nullptr, c.hasCommands);
        if (c.hasCommands) EXPECT_EQ(Find(layout, L"command")->x_, 374);
        // With no parameters the last item is the last button; its id stays 9013 whether or not
        // the command button is there.
        EXPECT_EQ(layout.items.back().id_, 9013);
        EXPECT_EQ(layout.items.back().x_ + layout.items.back().cx_ + 2, c.width);
        // Nothing shown: the button row alone, 1 high.
        EXPECT_EQ(layout.items.front().cx_, c.width);
        EXPECT_EQ(layout.items.front().cy_, 1);
    }
}

TEST(IWFormLayoutTest, AGroupHeadingMovesToTheNextColumnWhenItsRowsWouldCrossTheColumnEnd) {
    struct Case {
        size_t rowsBefore;
        int headingX, headingY;
    };
    // Ten rows per column; the heading takes the row after an uncounted empty one.
    for (const Case c : {Case{6, 2, 13 + 7 * 9}, Case{7, 139, 13}}) {
        IWFormInput input = Form(c.rowsBefore + 1);
        input.rowsPerColumn = 10;
        input.subs.push_back({L"sub 2", false, 1, false, false});
        input.groups.push_back({L"group 2", true, false, false});
        // The last parameter alone belongs to the second sub-group, so the heading falls just
        // before it.
        input.pars.back().frm.frmSubPos_ = 1;
        const FormLayout layout = LayOutIWForm(input);
        const InterfItem* heading = Find(layout, L"group 2");
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->x_, c.headingX) << c.rowsBefore;
        EXPECT_EQ(heading->y_, c.headingY) << c.rowsBefore;
        EXPECT_EQ(heading->cx_, 50 + 82);
        // A shown parameter takes two ids, label and value: after six of them the heading gets
        // 9014 + 12 = 9026 and the last value 9028.
        EXPECT_EQ(heading->id_, 9014 + 2 * static_cast<int>(c.rowsBefore));
        EXPECT_EQ(layout.controls.back().id, heading->id_ + 2);  // heading, label, value
    }
}

TEST(IWFormLayoutTest, HeadingsShowOncePerRunAndOnlyWhereTheirOptionsSay) {
    IWFormInput input = Form(4);
    input.timeAsDHMS = false;
    // The third field is the index of the group a sub-group belongs to, and the last one marks it
    // as advanced.
    input.subs = {{L"sub A", true, 0, false, false}, {L"sub B", true, 1, false, true}};
    input.groups = {{L"group 1", false, false, false}, {L"group 2", true, false, false}};
    input.pars[2].frm.frmSubPos_ = input.pars[3].frm.frmSubPos_ = 1;
    std::vector<std::wstring> titles;
    for (const InterfItem& item : LayOutIWForm(input).items)
        if (item.id_ >= 9014) titles.push_back(item.title_);
    // Group 1 has no heading; sub B is advanced, hidden in the reduced form.
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"sub A", L"p", L".", L"p", L".", L"group 2", L"p", L".", L"p",
                                                 L"."}));
    input.expanded = true;
    const FormLayout expanded = LayOutIWForm(input);
    const InterfItem* subB = Find(expanded, L"sub B");
    ASSERT_NE(subB, nullptr);
    EXPECT_EQ(subB->cx_, 32 + 82);
    // Rows 0 to 2 hold sub A and its two parameters, row 3 stays empty and the heading stands on
    // row 4, at 13 + 36 = 49.
    EXPECT_EQ(Find(expanded, L"group 2")->y_, 13 + 3 * 9 + 9);  // after the empty row
}

TEST(IWFormLayoutTest, AMainBitAndItsSubBitShareOneRowAndPadsAndSlavesNeverShow) {
    IWFormInput input = Form(5);
    input.pars[0].pad = true;
    input.pars[1].slave = true;
    input.pars[2].oneBit = input.pars[2].bitMain = true;
    input.pars[3].oneBit = input.pars[3].bitSub = true;
    input.pars[3].frm.frmDefOpt_ = false;  // joins its main bit all the same
    input.sup = false;
    const FormLayout layout = LayOutIWForm(input);
    // Container, buttons, then a label with two boxes for the bit pair and a label with one value
    // for the fifth parameter: 20 items in all.
    ASSERT_EQ(layout.items.size(), 1u + 14 + 3 + 2);
    const InterfItem& label = layout.items[15];
    const InterfItem& box = layout.items[16];
    const InterfItem& subBox = layout.items[17];
    EXPECT_EQ(std::vector<int>({label.id_, box.id_, subBox.id_}), std::vector<int>({9014, 9015, 9016}));
    EXPECT_EQ(box.x_, 2 + 82);
    EXPECT_EQ(subBox.x_, 2 + 82 + 11);
    EXPECT_EQ(subBox.y_, box.y_);
    EXPECT_EQ(box.style_, 0x50010005u);  // read-only for a user: BS_3STATE, and its sub bit alike
    EXPECT_EQ(subBox.style_, 0x50010005u);
    EXPECT_EQ(layout.controls[2].id, 9015);
    EXPECT_TRUE(layout.controls[3].isCheck);
    EXPECT_EQ(layout.controls[0].id, 0);
    EXPECT_EQ(layout.controls[1].id, 0);
    EXPECT_EQ(layout.items[19].y_, 13 + 9);
}

TEST(IWFormLayoutTest, SupervisorRightsShowAndFreeSettingsButNeverReadingsOrTheAddress) {
    IWFormInput input = Form(4);
    for (IWFormPar& p : input.pars) p.frm.frmDefOpt_ = false;
    input.pars[1].settable = false;   // a reading
    input.pars[2].netAddress = true;  // the network address
    input.pars[3].frm.frmAdvOpt_ = true;
    struct Case {
        bool sup;
        size_t values;
    };
    for (const Case c : {Case{false, 0}, Case{true, 3}}) {
        input.sup = c.sup;
        const FormLayout layout = LayOutIWForm(input);
        std::vector<uint32_t> styles;
        // The form's first item follows the container and 14 buttons, so id 9014 is item 15.
        for (const ControlSlot& slot : layout.controls)
            if (slot.id) styles.push_back(layout.items[static_cast<size_t>(slot.id - 9014 + 15)].style_);
        ASSERT_EQ(styles.size(), c.values) << c.sup;
        // The styles differ by 0x0800, ES_READONLY for an edit: parameter 0 can be changed, the
        // reading and the address cannot, and the advanced one gets no value in the reduced form.
        if (c.sup) EXPECT_EQ(styles, (std::vector<uint32_t>{0x50010006, 0x50010806, 0x50010806}));
    }
    input.sup = false;
    for (IWFormPar& p : input.pars) p.frm.frmDefOpt_ = p.frm.frmFreeOpt_ = true;
    const FormLayout layout = LayOutIWForm(input);
    EXPECT_EQ(layout.items[16].style_, 0x50010006u);  // free for every user
    EXPECT_EQ(layout.items[18].style_, 0x50010806u);
    EXPECT_EQ(layout.items[20].style_, 0x50010806u);
    EXPECT_EQ(layout.controls[3].id, 0);  // advanced: not in the reduced form
}

}  // namespace
}  // namespace Dravenco
