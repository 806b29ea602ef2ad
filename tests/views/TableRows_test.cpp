// The rows, texts and colours of the three tables, as the views get them.
#include <gtest/gtest.h>

#include "core/Dictionary.h"
#include "core/Durations.h"
#include "core/Tokens.h"
#include "network/NetAddressLists.h"
#include "tests/support/DemoPlant.h"
#include "tests/support/ScopedTimeZone.h"
#include "views/OptionRows.h"
#include "views/StatusRows.h"
#include "views/TableSignals.h"

namespace Dravenco {
namespace {

// Each test gets a demo plant of its own, so it may change link states or options through plant_
// without disturbing the next one. The signal, colour and interval tests below need no network and
// stand outside this fixture.
class TableRowsTest : public testing::Test {
protected:
    void SetUp() override { plant_ = Testing::DemoPlant(); }
    std::unique_ptr<InstrNet> plant_;
};

// An address of 0/0 drops the prefix, so only the signal's own text is left. For a removal the
// removed part shows its bare number while its parent keeps its name, as in "7 - Cold room 2: 5:
// ". The plant still holds 7 and 5 here, so it is the signal that suppresses the name, not a
// failed lookup.
TEST_F(TableRowsTest, StatusTextNamesTheInstrumentUnlessItWasRemoved) {
    const std::wstring rx = Translate(CTW_RX_OK), removed = Translate(CTW_ID_EDIT_REMOVE);
    struct Case {
        TableKind kind;
        int add, sad;
        DocSignal signal;
        std::wstring expected;
    };
    const Case cases[] = {
        {TableKind::status, 0, 0, dsRxOk, rx},
        {TableKind::status, 7, 0, dsRxOk, L"7 - Cold room 2: " + rx},
        {TableKind::status, 7, 5, dsMbRxOk, L"7 - Cold room 2: 5 - Meter: " + rx},
        {TableKind::options, 7, 0, dsRemoved, L"7: " + removed},
        {TableKind::options, 7, 5, dsMbRemoved, L"7 - Cold room 2: 5: " + removed},
        // The serial view never looks at the sub address.
        {TableKind::serial, 7, 5, dsRxOk, L"7 - Cold room 2: " + rx},
        // Signals a view has no token for.
        {TableKind::options, 0, 0, dsTyOk, L"???"},
        {TableKind::serial, 0, 0, dsMbRxOk, L"???"},
        {TableKind::status, 0, 0, dsTimeFormat, L"???"},
        {TableKind::serial, 0, 0, dsSrLogDropped, Translate(CTW_Serial_Line_Troubleshooting)},
        {TableKind::options, 0, 0, dsTimeFormat, Translate(CTW_ID_EDIT_TIME_INTERVALS_AS_DHMS)},
        {TableKind::status, 0, 0, dsStatusFont, Translate(CTW_ID_EDIT_FONTFORSTATUS)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusTextFor(*plant_, c.kind, AdSFromAddSad(c.add, c.sad), c.signal), c.expected)
            << c.add << "/" << c.sad << " signal " << c.signal;
}

TEST(TableSignalsTest, EachViewActsOnItsOwnSignals) {
    using A = SignalAction;
    struct Case {
        DocSignal signal;
        A options, status, serial;
    };
    const Case cases[] = {
        {dsRedraw, A::nothing, A::nothing, A::nothing},
        {dsRxOk, A::nodeRow, A::nodeRow, A::statusOnly},
        {dsMbRxOk, A::subRow, A::subRow, A::nothing},
        {dsTyOk, A::nothing, A::nodeRow, A::statusOnly},
        {dsMbTyOk, A::nothing, A::subRow, A::nothing},
        {dsPrinted, A::nodeRow, A::nothing, A::nothing},
        {dsMbViewDue, A::subRow, A::nothing, A::nothing},
        {dsEdited, A::wholeView, A::wholeView, A::nothing},
        {dsSavedAs, A::frameTitle, A::frameTitle, A::frameTitle},
        {dsLanguage, A::language, A::language, A::language},
        {dsMbRemoved, A::wholeView, A::wholeView, A::nothing},
        {dsSupLogin, A::statusOnly, A::statusOnly, A::statusOnly},
        {dsOptionsFont, A::wholeView, A::nothing, A::nothing},
        {dsStatusFont, A::nothing, A::wholeView, A::wholeView},
        {dsTimeFormat, A::wholeView, A::nothing, A::nothing},
        {dsSrLogLine, A::nothing, A::nothing, A::logLine},
        {dsSrLogDropped, A::nothing, A::nothing, A::logDropped},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ActionFor(TableKind::options, c.signal), c.options) << c.signal;
        EXPECT_EQ(ActionFor(TableKind::status, c.signal), c.status) << c.signal;
        EXPECT_EQ(ActionFor(TableKind::serial, c.signal), c.serial) << c.signal;
    }
}

// With link 0, 1 or 2 the alarm and status cells are grey whatever the alarm code, as 2 with alarm
// 5 shows. From 3 on, the alarm cell is dark green for code 0 and red otherwise.
TEST(StatusColoursTest, LinkAndAlarmChooseTheColours) {
    // Plays the view's own colour, which reaches the status cell alone, and in these cases only
    // from link 3 upwards.
    const COLORREF view = MakeColorRef(1, 2, 3);
    struct Case {
        int link, alarm;
        COLORREF linkColour, alarmColour, statusColour;
    };
    const Case cases[] = {
        {0, 0, kGrey, kGrey, kGrey},
        {0, 12, kGrey, kGrey, kGrey},
        {1, 0, kDarkYellow, kGrey, kGrey},
        {2, 5, CC_Red, kGrey, kGrey},
        {3, 0, kDarkGreen, kDarkGreen, view},
        {3, 12, kDarkGreen, CC_Red, view},
        {4, 0, kDarkYellow, kDarkGreen, view},
        {5, 1, CC_Red, CC_Red, view},
        {9, 0, CC_Red, kDarkGreen, view},
    };
    for (const Case& c : cases) {
        const StatusColours colours = StatusRowColours(c.link, c.alarm, view);
        EXPECT_EQ(colours.link, c.linkColour) << c.link << "/" << c.alarm;
        EXPECT_EQ(colours.alarm, c.alarmColour) << c.link << "/" << c.alarm;
        EXPECT_EQ(colours.status, c.statusColour) << c.link << "/" << c.alarm;
    }
}

TEST_F(TableRowsTest, StatusRowsCarryNameLinkAndAlarm) {
    const StatusRow node = MakeStatusRow(*plant_, {7, 0, false});
    EXPECT_EQ(node.name, L"Cold room 2");
    EXPECT_EQ(node.link, 0);
    EXPECT_EQ(node.linkText, Translate(CTW_LS_to_check));
    EXPECT_EQ(node.alarm, 0);
    // With alarm 0 the cell holds the text without a number in front.
    EXPECT_EQ(AlarmCell(node), node.alarmText);

    // NStRef() reaches the live state in the plant, so the row built next has to show the new
    // link.
    GetPresent(*plant_, 7, 5).NStRef().link_ = MBNd::m_yes_link;
    const StatusRow sub = MakeStatusRow(*plant_, {7, 5, true});
    EXPECT_EQ(sub.name, L"Meter");
    EXPECT_EQ(sub.linkText, Translate(CTW_LS_yes_link));

    // AlarmCell works from the row alone, so a changed copy is enough and the plant needs no
    // alarm.
    StatusRow alarmed = sub;
    alarmed.alarm = 12;
    alarmed.alarmText = L"High temperature";
    EXPECT_EQ(AlarmCell(alarmed), L"12 - High temperature");

    // The cast forces in a link value that row building refuses by throwing, whereas
    // StatusRowColours above accepts even 9 and paints it red.
    plant_->GetPresent(3).NStRef().link_ = static_cast<Node::InstrLink>(6);
    EXPECT_THROW(MakeStatusRow(*plant_, {3, 0, false}), std::invalid_argument);
}

TEST_F(TableRowsTest, OptionRowsShowSubAddressesNegatedAndIntervalsAsChosen) {
    // This is a copy; the node sees the changes only once they are handed back through
    // NOpt(options).
    MBNdOpt options = GetPresent(*plant_, 7, 5).NOpt();
    options.xs_ = 300;
    options.ps_ = 129600;
    options.act_ = false;
    GetPresent(*plant_, 7, 5).NOpt(options);

    const OptionRow seconds = MakeOptionRow(*plant_, {7, 5, true}, false);
    const std::vector<std::wstring> cells = OptionCells(seconds, L"%Y");
    // Stops the test here if the row is too short, since the checks below index up to cell 24.
    ASSERT_EQ(cells.size(), kOptionColumns.size());
    // The minus sign marks a sub address, so sub-instrument 5 cannot be mistaken for node 5; a
    // node's key stays positive, as the last check shows.
    EXPECT_EQ(cells[0], L"-5");
    EXPECT_EQ(cells[1], GetPresent(*plant_, 7, 5).NodeInsMB().Code());
    EXPECT_EQ(cells[2], L"Meter");
    EXPECT_EQ(cells[3], Translate(CTW_off));
    EXPECT_EQ(cells[6], L"300");
    // 129600 s / 86400 = 1.5 days.
    EXPECT_EQ(cells[24], L"1.5");

    const OptionRow dhms = MakeOptionRow(*plant_, {7, 5, true}, true);
    EXPECT_EQ(OptionCells(dhms, L"%Y")[6], DelayToText(300));
    EXPECT_EQ(OptionCells(dhms, L"%Y")[24], L"1.5");  // days whatever the time format

    EXPECT_EQ(MakeOptionRow(*plant_, {7, 0, false}, true).key, 7);
}

TEST(OptionTextsTest, PrintIntervalsInDaysAndTimesInTheDateFormat) {
    // Seconds become days with at most three decimals and no trailing zeros: 300 / 86400 = 0.00347
    // gives "0.003", and 43 / 86400 = 0.000498 rounds down to "0".
    const std::pair<int, std::wstring> intervals[] = {
        {86400, L"1"}, {129600, L"1.5"}, {604800, L"7"}, {0, L"0"}, {300, L"0.003"}, {43, L"0"}};
    for (const auto& [seconds, text] : intervals) EXPECT_EQ(PrintIntervalText(seconds), text) << seconds;

    // The expected texts hold only in UTC; in another zone time 0 would fall on another hour or
    // even another day.
    Testing::ScopedTimeZone zone("UTC");
    EXPECT_EQ(DateText(0, L"%Y-%m-%d %H:%M:%S"), L"1970-01-01 00:00:00");
    // Line breaks in the format come out as single spaces, so the text stays on one line.
    EXPECT_EQ(DateText(0, L"%Y\n%m\r%d"), L"1970 01 01");
    EXPECT_EQ(DateText(0, L""), L"");
}

}  // namespace
}  // namespace Dravenco
