/*
 * Checks how the form layout spreads parameter rows over columns, and how item positions, ids and
 * form size follow from the row count, forced column breaks and rows per column.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "editors/MBFormLayout.h"

namespace Dravenco {
namespace {

TEST(MBFormLayoutTest, HundredRowsFillThreeColumnsOfFortyFourFortyFourAndTwelve) {
    for (const bool newColumnOnFirst : {false, true}) {
        MBFormInput input;
        input.buttons.assign(14, L"b");
        input.rows.assign(100, MBFormRow{L"p", true, false, false, true});
        input.rows[0].newColumn = newColumnOnFirst;  // the first of a column: changes nothing
        const FormLayout layout = LayOutMBForm(input);
        std::map<int, int> rowsAtX;
        // Items 0 to 14 are the form and its buttons; from 15 on, labels and values alternate, so
        // a step of 2 visits one label per row.
        for (size_t i = 15; i < layout.items.size(); i += 2) ++rowsAtX[layout.items[i].x_];
        EXPECT_EQ(rowsAtX, (std::map<int, int>{{2, 44}, {139, 44}, {276, 12}}));
        EXPECT_EQ(layout.items.front().cx_, 670);
        EXPECT_EQ(layout.items.front().cy_, 13 + 44 * 9 + 1);
        EXPECT_EQ(layout.items[15].id_, 9014);
        // The value of row 99 has id 9014 + 2 * 99 + 1.
        EXPECT_EQ(layout.controls[99].id, 9014 + 199);
    }
}

TEST(MBFormLayoutTest, AForcedColumnRealignsTheWrapAndTheFormGrowsPastTheButtons) {
    MBFormInput input;
    input.buttons.assign(14, L"b");
    input.timeAsDHMS = false;
    input.rowsPerColumn = 4;
    input.rows.assign(12, MBFormRow{L"p", true, false, false, true});
    input.rows[2].newColumn = true;  // after two rows: the wrap counts from 4 again
    const FormLayout layout = LayOutMBForm(input);
    std::vector<int> xs;
    for (size_t i = 15; i < layout.items.size(); i += 2) xs.push_back(layout.items[i].x_);
    EXPECT_EQ(xs, (std::vector<int>{2, 2, 121, 121, 121, 121, 240, 240, 240, 240, 359, 359}));
    EXPECT_EQ(layout.items.front().cx_, 670);
    input.rowsPerColumn = 1;
    // One row per column makes 12 columns of 119, so the width is 1430 and exceeds the 670 of the
    // buttons.
    EXPECT_EQ(LayOutMBForm(input).items.front().cx_, 2 + 12 * 119);
}

}  // namespace
}  // namespace Dravenco
