// What the option dialogs accept and show, which controls the copy links
// lock, and what the pickers make of a choice.
#include <gtest/gtest.h>

#include "editors/OptionEntries.h"
#include "tests/support/DemoPlant.h"

namespace Dravenco {
namespace {

// An empty optional means the text was refused, so L"0" giving 0 and L"" giving nothing are
// different results. The day field is set off by a space: L"1 2:03:04" is 86400 + 7200 + 180 + 4 =
// 93784, while a fourth colon field is refused. A number too large is not refused but held at
// 16777215, the highest 24-bit value.
TEST(DelayEntries, SecondsAndDayTimeTextsAreReadOthersRefused) {
    const struct {
        const wchar_t* text;
        std::optional<int> seconds;
    } cases[] = {
        {L"90", 90},          {L" 1:30 ", 90},       {L"0", 0},
        {L"1 2:03:04", 93784}, {L"20000000", 16777215}, {L"2:00:00:00", std::nullopt},
        {L"abc", std::nullopt}, {L"", std::nullopt},   {L"1:x", std::nullopt},
        {L"-5", std::nullopt}, {L"1.5", std::nullopt}, {L"1 abc", std::nullopt},
        // A day field that is not digits is no delay, however good its time.
        {L"x 1:30", std::nullopt}, {L"1x 1:30", std::nullopt}, {L"-1 1:30", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadDelayEntry(c.text), c.seconds) << c.text;
}

// What an edit writes back when the focus leaves must read back as the same
// value through the conversion of its kind.
TEST(DurationEntries, RewrittenInTheirOwnFormAndReadBackUnchanged) {
    // The two kinds differ above a day. A delay of 90000 seconds gets a day field, L"1 1:00:00",
    // while an hour counter lets its hours grow, 360000 becoming L"100:00:00", and refuses a day
    // field. L"194 4:20:15" is the cap of 16777215 seconds: 194 days leave 15615, which is 4
    // hours, 20 minutes and 15 seconds.
    const struct {
        DurationKind kind;
        const wchar_t* typed;
        const wchar_t* rewritten;  // null: no such duration, left as typed
    } cases[] = {
        {DurationKind::delay, L"1:30", L"1:30"},
        {DurationKind::delay, L"90", L"1:30"},
        {DurationKind::delay, L"90000", L"1 1:00:00"},
        {DurationKind::delay, L"20000000", L"194 4:20:15"},
        {DurationKind::delay, L"abc", nullptr},
        {DurationKind::hourCounter, L"1:30", L"1:30"},
        {DurationKind::hourCounter, L"100:00:00", L"100:00:00"},
        {DurationKind::hourCounter, L"360000", L"100:00:00"},
        {DurationKind::hourCounter, L"1 2:00:00", nullptr},
        {DurationKind::hourCounter, L"abc", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.typed);
        // A failed ASSERT leaves the whole test, so a text wrongly accepted or refused is never
        // passed on to the rewriting below.
        ASSERT_EQ(IsDurationEntry(c.kind, c.typed), c.rewritten != nullptr);
        if (!c.rewritten) continue;
        const std::wstring text = RewriteDuration(c.kind, c.typed);
        EXPECT_EQ(text, c.rewritten);
        // Both sides go through the conversion, so the capped entry compares 16777215 with itself
        // rather than with the 20000000 typed.
        if (c.kind == DurationKind::delay) EXPECT_EQ(TextToDelay(text), TextToDelay(c.typed));
        else EXPECT_EQ(TextToHourCounter(text), TextToHourCounter(c.typed));
    }
}

TEST(PrintIntervals, DaysBecomeWholeSecondsAndUnderASecondIsRefused) {
    EXPECT_EQ(PrintDaysToSeconds(1.5), 129600);
    EXPECT_EQ(PrintDaysToSeconds(7), 604800);
    // 1/86400 days written in decimals lands just under a second.
    EXPECT_EQ(PrintDaysToSeconds(0.0000115741), 1);
    // 0.00001 days is 0.864 seconds: refused, not rounded up to 1.
    EXPECT_EQ(PrintDaysToSeconds(0.00001), std::nullopt);
    EXPECT_EQ(PrintDaysToSeconds(-1), std::nullopt);
    // 1e9 days is 8.64e13 seconds, far more than a 32-bit integer holds.
    EXPECT_EQ(PrintDaysToSeconds(1e9), std::nullopt);
}

TEST(CopyLinks, BasicLinkOrCopiedSubNetworkLocksAdvancedLinkLocksMore) {
    // Either a link number other than 0 or the copied flag is enough to lock. MoreOptionsEditable
    // answers in the opposite sense, true when the controls are free.
    EXPECT_FALSE(BasicOptionsLocked(0, false));
    EXPECT_TRUE(BasicOptionsLocked(4, false));
    EXPECT_TRUE(BasicOptionsLocked(0, true));
    EXPECT_TRUE(MoreOptionsEditable(0, false));
    EXPECT_FALSE(MoreOptionsEditable(2, false));
    EXPECT_FALSE(MoreOptionsEditable(0, true));
    // Each flag takes a byte of its own, the second one bits 8 to 15, so that flag alone gives
    // 0x000100.
    EXPECT_EQ(EncodeMoreFlags(true, true, true), 0x010101);
    EXPECT_EQ(EncodeMoreFlags(false, true, false), 0x000100);
}

TEST(CommandLabels, TwoDigitsOfTheCodePlusAHundred) {
    EXPECT_EQ(CommandLabel(7, L"Defrost"), L"C07 - Defrost");
    EXPECT_EQ(CommandLabel(23, L"a"), L"C23 - a");
    // The number shown is the remainder by 100, so codes 23 and 123 both read C23 and only the
    // text after it tells them apart.
    EXPECT_EQ(CommandLabel(123, L"b"), L"C23 - b");
    EXPECT_EQ(CommandLabel(0, L""), L"C00 - ");
}

TEST(Pdus, OneToFourteenBytesShownSpaced) {
    EXPECT_EQ(PduSpacedHex({0x01, 0x03, 0x00, 0x00, 0x00, 0x0A}), L"01 03 00 00 00 0A");
    EXPECT_EQ(PduSpacedHex({0xAB}), L"AB");
    EXPECT_FALSE(PduSizeAccepted({}));
    // Parentheses matter here: VUC(14, 1) is fourteen bytes of value 1, whereas braces would make
    // two bytes, 14 and 1.
    EXPECT_TRUE(PduSizeAccepted(VUC(14, 1)));
    EXPECT_FALSE(PduSizeAccepted(VUC(15, 1)));
}

TEST(InstrumentPicks, ModeListKindAndValidity) {
    // Mode 2 drops to 0 when the last argument is 0, except for nmlFreeOfIndSub, and mode 1 stays
    // as it is.
    EXPECT_EQ(EffectivePickMode(2, nmlExisting, 0), 0);
    EXPECT_EQ(EffectivePickMode(2, nmlExOfIndSub, 0), 0);
    EXPECT_EQ(EffectivePickMode(2, nmlFreeOfIndSub, 0), 2);  // adding the first Modbus instrument
    EXPECT_EQ(EffectivePickMode(2, nmlExisting, 1), 2);
    EXPECT_EQ(EffectivePickMode(1, nmlExisting, 0), 1);

    EXPECT_EQ(InstrListKind(nmlFreeOfIndSub, false), nmlFreeOfIndSub);
    // The flag turns both nmlFreeOfIndSub and nmlExOfIndSub into nmlExWithIndSub but leaves
    // nmlExisting alone.
    EXPECT_EQ(InstrListKind(nmlFreeOfIndSub, true), nmlExWithIndSub);
    EXPECT_EQ(InstrListKind(nmlExOfIndSub, true), nmlExWithIndSub);
    EXPECT_EQ(InstrListKind(nmlExisting, true), nmlExisting);

    EXPECT_EQ(PickResult(7, 5, true), (InstrPickResult{7, 5, true, true}));
    // The second number may be 0 only when the flag is false; the first may not be 0 even then.
    EXPECT_FALSE(PickResult(7, 0, true).valid);
    EXPECT_TRUE(PickResult(7, 0, false).valid);
    EXPECT_FALSE(PickResult(0, 0, false).valid);
}

TEST(InstrumentPicks, ListedByAddressNotByText) {
    // Sorted as text, L"10 - Ten" would come before L"2 - Two"; the numbers beside the texts must
    // decide the order.
    const NetMapType entries{{L"10 - Ten", 10}, {L"2 - Two", 2}, {L"3", 3}};
    EXPECT_EQ(EntriesByAddress(entries), (std::vector<std::wstring>{L"2 - Two", L"3", L"10 - Ten"}));
    const auto plant = Testing::DemoPlant();
    const auto listed = EntriesByAddress(NetMapList(*plant, nmlExisting, false));
    // Must stop the test on a wrong count, since front() and back() of an empty vector are
    // undefined.
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed.front().substr(0, 4), L"3 - ");
    EXPECT_EQ(listed.back().substr(0, 4), L"9 - ");
}

}  // namespace
}  // namespace Dravenco
