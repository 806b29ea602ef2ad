// The serial log's circular display and the pages of a printed table.
#include <gtest/gtest.h>

#include <boost/numeric/conversion/converter_policies.hpp>

#include "network/NetAddressLists.h"
#include "tests/support/DemoPlant.h"
#include "views/SerialCursor.h"
#include "views/TableGeometry.h"

namespace Dravenco {
namespace {

using Rows = std::vector<std::pair<unsigned, unsigned>>;

TEST(SerialCursorTest, AGrowingLogFillsRowsTopDown) {
    SerialCursor cursor;
    cursor.Update(SerialCursor::opened, 120);
    cursor.Update(SerialCursor::everything, 120);
    // Pending ranges include both ends, so 120 lines give 0 to 119.
    EXPECT_EQ(cursor.PendingRows(120), (Rows{{0, 119}}));
    for (unsigned row : {0u, 57u, 119u}) EXPECT_EQ(SerialLineOfRow(row, 120, cursor.head_), row);

    cursor.Update(SerialCursor::drawn, 120);
    cursor.Update(SerialCursor::grown, 121);
    // The row of the previous newest line and the new one.
    EXPECT_EQ(cursor.PendingRows(121), (Rows{{119, 120}}));
}

TEST(SerialCursorTest, AFullLogOverwritesTheOldestRowAndRepaintsOnlyTwoRows) {
    // At this size the log is full: the head is on the last row and the next line wraps to row 0.
    const unsigned full = 10000;
    SerialCursor cursor;
    cursor.Update(SerialCursor::opened, full);
    cursor.Update(SerialCursor::drawn, full);
    ASSERT_EQ(cursor.head_, 9999u);

    // The size stays at 10000 when a line is dropped, so only the event tells the cursor to move
    // its head. The old and the new head rows are not neighbours here, hence two ranges instead of
    // one.
    cursor.Update(SerialCursor::dropped, full);
    EXPECT_EQ(cursor.head_, 0u);
    EXPECT_EQ(cursor.PendingRows(full), (Rows{{0, 0}, {9999, 9999}}));
    // Row 0 now shows the newest line, row 1 the oldest.
    EXPECT_EQ(SerialLineOfRow(0, full, 0), 9999u);
    EXPECT_EQ(SerialLineOfRow(1, full, 0), 0u);

    // A whole redraw after wrapping covers every row exactly once.
    cursor.Update(SerialCursor::everything, full);
    // The split falls just after the head: row 0 holds the newest line and rows 1 to 9999 the
    // older ones.
    EXPECT_EQ(cursor.PendingRows(full), (Rows{{0, 0}, {1, 9999}}));

    // Lines dropped faster than drawn never make the pending range skip rows.
    SerialCursor lagging = cursor;
    lagging.Update(SerialCursor::drawn, full);
    // The head moves from 0 to 3 with no drawing between, and the range still starts at row 0, the
    // last one drawn as newest.
    for (int i = 0; i < 3; ++i) lagging.Update(SerialCursor::dropped, full);
    EXPECT_EQ(lagging.PendingRows(full), (Rows{{0, 3}}));
}

TEST(SerialCursorTest, AnEmptyLogHasNothingPending) {
    SerialCursor cursor;
    cursor.Update(SerialCursor::everything, 0);
    EXPECT_TRUE(cursor.PendingRows(0).empty());
    // With no lines the head stays at 0; size minus one would wrap round in an unsigned.
    EXPECT_EQ(cursor.head_, 0u);
}

TEST(TableGeometryTest, MetricsFollowTheFont) {
    // Both results agree with x times font size times 0.06: 930 * 20 * 0.06 = 1116. A product too
    // large for the result type throws instead of wrapping.
    EXPECT_EQ(ColumnX(930, 20), 1116);
    EXPECT_EQ(ColumnX(20, 17), 20);  // 20.4 truncated
    // The pitch is negative because y falls down the page, while ContentHeight gives a positive
    // size: 2 * 34 + 10 = 78.
    EXPECT_EQ(RowPitch(30), -34);
    EXPECT_EQ(RowY(2, -34), -78);
    EXPECT_EQ(ContentHeight(0, -34), 78);  // headers only
    EXPECT_THROW(ColumnX(1e12, 20), boost::numeric::positive_overflow);
    EXPECT_THROW(ColumnX(-1e12, 20), boost::numeric::negative_overflow);
}

TEST(TableGeometryTest, PagesNeitherRepeatNorSkipRows) {
    // The sign of the height does not matter. One unit more than 1559 makes room for the eleventh
    // line, and a height too small for the fixed parts gives a negative count, which PageCount and
    // PageRows must accept.
    EXPECT_EQ(LinesPerPage(-1450, 110), 10);
    EXPECT_EQ(LinesPerPage(1559, 110), 10);
    EXPECT_EQ(LinesPerPage(1560, 110), 11);
    EXPECT_EQ(LinesPerPage(300, 110), -1);
    EXPECT_EQ(PageCount(30, 0), 1u);
    EXPECT_EQ(PageCount(30, -1), 1u);
    EXPECT_EQ(PageCount(0, 10), 0u);
    EXPECT_EQ(PageCount(30, 10), 3u);
    EXPECT_EQ(PageCount(25, 10), 3u);

    using Range = std::pair<unsigned, unsigned>;
    // Pages count from 1 and the end of a range is exclusive, so each page starts where the one
    // before ended. Page 4 would start at row 30 and is held at 25, which makes it empty.
    EXPECT_EQ(PageRows(1, 10, 25), (Range{0, 10}));
    EXPECT_EQ(PageRows(2, 10, 25), (Range{10, 20}));
    EXPECT_EQ(PageRows(3, 10, 25), (Range{20, 25}));
    EXPECT_EQ(PageRows(4, 10, 25), (Range{25, 25}));
    EXPECT_EQ(PageRows(0, 10, 25), (Range{0, 10}));
    EXPECT_EQ(PageRows(1, -3, 25), (Range{0, 0}));
}

TEST(TableGeometryTest, ThirtyActiveRowsPrintOnThreePagesWhateverLiesBetween) {
    auto plant = Testing::DemoPlant();
    InstrNet net;
    const Node& model = plant->GetPresent(3);
    for (int add = 1; add <= 45; ++add) {
        Node node = model;
        NodeOpt options = node.NOpt();
        options.act_ = add % 3 != 0;  // every third inactive: 30 active of 45
        node.NOpt(options);
        net.InsertNew(add, node);
    }
    ASSERT_EQ(ActiveNetAndSubSize(net), 30u);
    const int lpp = 10;
    const unsigned pages = PageCount(ActiveNetAndSubSize(net), lpp);
    ASSERT_EQ(pages, 3u);
    std::vector<NetAddSad> printed;
    const std::vector<NetAddSad> list = NetAddSadList(net);
    for (unsigned page = 1; page <= pages; ++page) {
        const auto [first, last] = PageRows(static_cast<int>(page), lpp, ActiveNetAndSubSize(net));
        // PageRows counts active rows only, and ActiveNetRange turns those ranks into indices of
        // the full list. Page 1 needs the addresses 1 to 14 for its ten active rows, as 3, 6, 9
        // and 12 are inactive, so the loop still has to skip them.
        const nmlr_t entries = ActiveNetRange(net, {static_cast<int>(first), static_cast<int>(last)});
        int onPage = 0;
        for (int i = entries.first; i < entries.second; ++i)
            if (IsActive(net, list[i])) printed.push_back(list[i]), ++onPage;
        EXPECT_EQ(onPage, 10) << "page " << page;
    }
    ASSERT_EQ(printed.size(), 30u);
    EXPECT_EQ(printed.front().add_, 1);
    // Address 45 is divisible by three and inactive, which leaves 44 as the last one printed.
    EXPECT_EQ(printed.back().add_, 44);
}

}  // namespace
}  // namespace Dravenco
