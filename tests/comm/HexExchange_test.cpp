/*
 * Checks the exchange of single hex records over the serial port: send and await an answer, send
 * and await an echo, or only listen. In each, characters are read one by one until ':' comes, then
 * the rest of the record is read and judged. Silence before ':' leads to another try; after it, a
 * broken answer ends HexSendGet, while a wrong echo makes HexSend try again. Replies, faults and
 * time are scripted, so the tests can compare exact texts, logs, writes and waits. The port must
 * be open beforehand, except for the guarded forms, which open and close it themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "comm/HexExchange.h"
#include "comm/Parity.h"
#include "core/TextConvert.h"
#include "tests/support/FakeSerialLine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClock.h"
#include "tests/support/RecordingSink.h"

using namespace IntelHex;
using Dravenco::StrToWStr;
using Dravenco::Testing::FakeSerialLine;
using Dravenco::Testing::LogCapture;
using Dravenco::Testing::ManualClock;
using Dravenco::Testing::RecordingSink;
using SerComm::atDetail;
using SerComm::atErr;
using SerComm::atWarn;
using Entries = std::vector<RecordingSink::Entry>;

namespace {

const HexRec request(2, 0x1801, 0x84, {0x00, 0x0F});                    // ":02180184000F52"
// Four data bytes, of which the first is the block index 0.
const HexRec answer(4, 0x1801, 0x84, {0x00, 0x11, 0x22, 0x33});
const HexRec settingsBlock(3, 0x1802, 0x81, {0x00, 0xAA, 0xBB});

// The port is open on the scripted line; opening cost is taken off the clock.
class Exchange : public ::testing::Test {
protected:
    // Opening discards a first byte, which on a silent line takes over a second of the manual
    // clock. That time is noted here, so that Elapsed counts the exchange alone.
    void SetUp() override {
        ASSERT_TRUE(port_.Open(nullptr));
        opened_ = clock_.ElapsedMilliseconds();
    }
    long long Elapsed() const { return clock_.ElapsedMilliseconds() - opened_; }
    std::wstring W(const std::string& text) { return StrToWStr(text); }

    LogCapture logs_;
    ManualClock clock_;
    FakeSerialLine line_{clock_};
    // The shared port, not one of the fixture's own; tests that need a port in a known fresh state
    // build a CommSetSimple instead.
    SerComm::CommSetSimple& port_ = SerComm::TheCommSetSimple();
    RecordingSink sink_;
    long long opened_ = 0;
};

// The full report of one unanswered try. The dot stands for one read that met silence.
Entries SendGetTryWithoutColon(const std::wstring& record) {
    return {{atDetail, L" " + record + L" to be sent by PC ... "},
            {atDetail, L"communication status get ok ... "},
            {atDetail, L"sent, now waiting for \":\" ... "},
            {atDetail, L"."},
            {atWarn, L" not received\n"}};
}

}  // namespace

TEST_F(Exchange, SilenceGivesAnInvalidRecordAfterEveryTry) {
    const HexRec got = HexSendGetShort(port_, request, 3, false, sink_.get());
    EXPECT_FALSE(got.IsValid());
    Entries expected;
    for (int i = 0; i < 3; ++i) {
        auto oneTry = SendGetTryWithoutColon(W(request.Text()));
        expected.insert(expected.end(), oneTry.begin(), oneTry.end());
    }
    // The report starts again from the record's text on each try, as the record itself is sent
    // again.
    EXPECT_EQ(sink_.Entries(), expected);
    EXPECT_EQ(line_.WrittenTexts(), std::vector<std::string>(3, request.Text()));
    EXPECT_EQ(logs_.Activity(), "...");
    // Each try ends on its first silent read of 20 + 1000 ms.
    EXPECT_EQ(Elapsed(), 3 * 1020);
}

TEST_F(Exchange, WithoutStopOnEmptyEachTryWaitsItsWholeTime) {
    // Here each try waits 3 seconds whatever the silence, and there are two tries. The large
    // number of extra reads has no effect, because it counts only when silence would end the wait.
    const HexRec got = HexSendGet(port_, request, false, sink_.get(), HexWait{3, 0x7FFF, false, 2});
    EXPECT_FALSE(got.IsValid());
    EXPECT_EQ(sink_.TextsOf(atWarn), std::vector<std::wstring>(2, L" not received\n"));
    std::wstring dots;
    for (const auto& text : sink_.TextsOf(atDetail))
        if (text == L".") dots += text;
    EXPECT_EQ(dots, L"......");  // three silent reads of about a second fill three seconds
    // A silent read lasts 1020 ms, so the third one ends at 3060 ms, past the three seconds: two
    // tries take 6120 ms.
    EXPECT_EQ(Elapsed(), 2 * 3 * 1020);
    EXPECT_EQ(line_.WrittenTexts().size(), 2u);
}

// A line that never stops babbling: after the wait's time only extraReads more
// characters are read, and only when silence would end the wait.
TEST(WaitColon, ABabblingLineIsReadOnlyExtraReadsBeyondTheWait) {
    LogCapture logs;
    // Runs one exchange on a fresh clock, line and port, so the counts of different waits can be
    // compared.
    auto charactersRead = [](HexWait wait) {
        ManualClock clock;
        FakeSerialLine line(clock);
        SerComm::CommSetSimple port;
        EXPECT_TRUE(port.Open(nullptr));
        FakeSerialLine::Reply noise;
        // An "x" every 100 ms for nearly ten seconds, longer than any wait tried here, so the
        // wait's own limits end it and not the end of the noise.
        for (long i = 0; i < 100; ++i) noise.push_back({100 * i, SerComm::AddParity("x")});
        line.QueueRawReply(noise);
        RecordingSink sink;
        EXPECT_FALSE(HexSendGet(port, request, false, sink.get(), wait).IsValid());
        const auto details = sink.TextsOf(atDetail);
        port.Close(nullptr);
        // Every character read while waiting is reported as its own detail text, which makes the
        // sink a counter of reads.
        return std::count(details.begin(), details.end(), L"x");
    };
    // The base figure, with no extra reads. It is measured instead of fixed at ten, as the read on
    // the boundary may or may not count.
    const auto withinTheWait = charactersRead(HexWait{1, 0, true, 1});
    EXPECT_GE(withinTheWait, 9);
    const std::pair<HexWait, long> cases[] = {
        {HexWait{1, 3, true, 1}, 3},
        {HexWait{1, 10, true, 1}, 10},
        {HexWait{1, 10, false, 1}, 0},  // without stopOnEmpty the wait's time is all
        {HexWait{2, 3, true, 1}, 13},   // a second more of about ten characters, then three
    };
    for (const auto& [wait, beyond] : cases)
        EXPECT_EQ(charactersRead(wait), withinTheWait + beyond) << wait.waitSeconds << " " << wait.extraReads;
}

TEST_F(Exchange, ColonThenSilenceIsNotTriedAgain) {
    // The ':' alone ends the search, so the tries left over are not used even though no record
    // follows.
    line_.QueueRawReply({{40, SerComm::AddParity(":")}});
    const HexRec got = HexSendGetShort(port_, request, 3, false, sink_.get());
    EXPECT_FALSE(got.IsValid());
    // The text received is kept in the invalid record, so a caller can still report it.
    EXPECT_EQ(got.Text(), ":");
    EXPECT_EQ(line_.WrittenTexts().size(), 1u);
    // The last three texts are enough here: the colon found, the wait's success and the outcome of
    // the read.
    const Entries tail(sink_.Entries().end() - 3, sink_.Entries().end());
    EXPECT_EQ(tail, (Entries{{atDetail, L":"}, {atWarn, L"received ok ... "}, {atDetail, L": ack ok!\n"}}));
    // No dot in the log, since the wait for ':' met no silent read; the silence came after it.
    EXPECT_EQ(logs_.Activity(), "");
}

TEST_F(Exchange, AnswerAfterNoiseIsReadAndParsed) {
    // "U?" stands for noise ahead of the record. Characters before ':' are reported one by one and
    // then dropped, and the record's text starts at the colon.
    line_.QueueReply("U?" + answer.Text(), 300);
    const HexRec got = HexSendGetShort(port_, request, 3, false, sink_.get());
    ASSERT_TRUE(got.IsValid());
    EXPECT_EQ(got.Text(), answer.Text());
    EXPECT_EQ(got.Data(), answer.Data());
    EXPECT_EQ(sink_.Entries(), (Entries{
                                   {atDetail, L" " + W(request.Text()) + L" to be sent by PC ... "},
                                   {atDetail, L"communication status get ok ... "},
                                   {atDetail, L"sent, now waiting for \":\" ... "},
                                   {atDetail, L"U"},
                                   {atDetail, L"?"},
                                   {atDetail, L":"},
                                   {atWarn, L"received ok ... "},
                                   {atDetail, W(answer.Text()) + L" ack ok!\n"},
                               }));
    // The raw bytes carry parity in their top bit, while the texts compared elsewhere are without
    // it.
    EXPECT_EQ(line_.RawWrites(), std::vector<std::string>{SerComm::AddParity(request.Text())});
}

// What comes after ':' is parsed once, whatever it is: a broken answer is not tried again.
TEST_F(Exchange, BrokenAnswersGiveAnInvalidRecordWithoutRetry) {
    std::string wrongParity = SerComm::AddParity(answer.Text());
    // Flipping the top bit spoils the parity of one character, which then appears as '\0' in the
    // text, at the same place.
    wrongParity[5] ^= 0x80;
    std::string withNul = SerComm::AddParity(answer.Text());
    // A zero byte cuts the text there: nine characters remain of the answer.
    withNul[9] = 0;
    // The true checksum is F9, as the bytes add up to 107, so "00" must be refused.
    const std::string wrongChecksum = answer.Text().substr(0, answer.Text().size() - 2) + "00";
    const std::pair<std::string, std::string> cases[] = {
        {wrongParity, answer.Text().substr(0, 5) + '\0' + answer.Text().substr(6)},
        {withNul, answer.Text().substr(0, 9)},
        {SerComm::AddParity(wrongChecksum), wrongChecksum},
        {SerComm::AddParity(":0218"), ":0218"},
    };
    for (const auto& [raw, seen] : cases) {
        line_.QueueRawReply({{0, raw}});
        sink_.Clear();
        // The cases share one line, so the writes are counted from here: one more means that the
        // request wasn't repeated.
        const std::size_t writes = line_.RawWrites().size();
        EXPECT_FALSE(HexSendGetShort(port_, request, 3, false, sink_.get()).IsValid()) << seen;
        EXPECT_EQ(line_.RawWrites().size(), writes + 1) << seen;
        EXPECT_EQ(sink_.Entries().back(), (RecordingSink::Entry{atDetail, W(seen) + L" ack ok!\n"})) << seen;
    }
}

TEST_F(Exchange, LongAnswerEndsOnItsFortySecondCharacter) {
    // The longest record, with 16 data bytes: ':' and then 2 + 4 + 2 + 32 + 2 = 42 characters. The
    // read after the colon asks for no more than these.
    const HexRec full(16, 0x1801, 0x84, Dravenco::VUC(16, 0x5A));
    line_.QueueReply(full.Text() + "trailing");
    const HexRec got = HexSendGetShort(port_, request, 3, false, sink_.get());
    ASSERT_TRUE(got.IsValid());
    EXPECT_EQ(got.Text(), full.Text());
    // The eight characters of "trailing".
    EXPECT_EQ(line_.Unread(), 8u);  // left for the next opening to skip
}

TEST_F(Exchange, PortFailuresEndTheExchangeAtOnce) {
    struct Case {
        int FakeSerialLine::*fault;
        int readsBefore;  // reads that still succeed: the colon wait's
        // The closing part of the report that must match; earlier texts are left out of the
        // comparison.
        Entries last;
        const char* activity;
    } cases[] = {
        {&FakeSerialLine::failGetControlBlock, 0,
         {{atErr, L"impossible to get the communication status before sending! Error nr 5. Trasmission aborted!\n"}},
         ""},
        {&FakeSerialLine::failWrite, 0,
         {{atDetail, L"communication status get ok ... "}, {atErr, L"Error writing on serial port. Aborting ...\n"}},
         "Error writing on serial port. Aborting ...\n"},
        {&FakeSerialLine::failRead, 1,
         {{atWarn, L"received ok ... "}, {atErr, L"Error reading on serial port. Aborting ...\n"}},
         "Error reading on serial port. Aborting ...\n"},
    };
    for (const auto& c : cases) {
        LogCapture logs;
        ManualClock clock;
        FakeSerialLine line(clock);
        SerComm::CommSetSimple port;
        ASSERT_TRUE(port.Open(nullptr));
        line.QueueReply(answer.Text());
        // Set after Open, because opening reads the control block and one byte itself and would
        // fail first.
        line.*c.fault = EIO;
        // Counted from the reads already made by opening. With readsBefore at 1 the colon is still
        // read, and the read of the record's rest fails.
        line.failReadsFrom = line.ReadsCount() + c.readsBefore;
        RecordingSink sink;
        EXPECT_FALSE(HexSendGetShort(port, request, 3, false, sink.get()).IsValid());
        const Entries tail(sink.Entries().end() - static_cast<long>(c.last.size()), sink.Entries().end());
        EXPECT_EQ(tail, c.last);
        // A port failure isn't retried, unlike silence: the request goes out once at most.
        EXPECT_LE(line.RawWrites().size(), 1u);
        EXPECT_EQ(logs.Activity(), c.activity);
        port.Close(nullptr);
    }
}

TEST_F(Exchange, AnExceptionInsideTheExchangeGivesAnInvalidRecord) {
    line_.QueueReply(answer.Text());
    int calls = 0;
    std::vector<std::wstring> texts;
    SerComm::SerCommAct throwing{[&](SerComm::ActionType, const std::wstring& text) {
        texts.push_back(text);
        // The second text comes after the control block is read and before the write, which is why
        // no bytes go out. The text is stored before the throw, and later calls succeed, so the
        // exception's own report can still arrive through the same sink.
        if (++calls == 2) throw std::runtime_error("sink broke");
    }};
    EXPECT_FALSE(HexSendGetShort(port_, request, 3, false, &throwing).IsValid());
    EXPECT_EQ(texts.back(), L"Exception occurred during HexSendGet()\n");
    EXPECT_EQ(line_.RawWrites().size(), 0u);
}

TEST_F(Exchange, TraceCopiesTheMainTextsToTheActivityLog) {
    line_.QueueReply(answer.Text());
    ASSERT_TRUE(HexSendGetShort(port_, request, 3, true, sink_.get()).IsValid());
    // The colon appears twice: once from the wait and once as the start of the record's text.
    // Status texts such as "communication status get ok" are not copied.
    EXPECT_EQ(logs_.Activity(), " " + request.Text() + " to be sent by PC ... :" + answer.Text() + " ack ok!\n");
}

TEST_F(Exchange, NullSinkDropsTextsButKeepsTheLogs) {
    // The echo lacks its two length characters, so the first try fails with a wrong echo, which
    // goes to the error log. The second try meets silence, which gives the single dot in the
    // activity log.
    line_.QueueRawReply({{0, SerComm::AddParity(":" + settingsBlock.Text().substr(3))}});
    EXPECT_FALSE(HexSendShort(port_, settingsBlock, 2, -1, false, EmptyHexRec(), nullptr));
    EXPECT_EQ(logs_.Activity(), ".");
    EXPECT_NE(logs_.Error().find("retry nr. 1\n"), std::string::npos);
}

TEST_F(Exchange, ExactEchoIsAcceptedWithoutReadingTheLineSettings) {
    line_.QueueReply(settingsBlock.Text(), 100);
    // The -1 asks for an echo of the record's own type, and the empty record means that no other
    // reference is given.
    EXPECT_TRUE(HexSendShort(port_, settingsBlock, 6, -1, false, EmptyHexRec(), sink_.get()));
    EXPECT_EQ(sink_.Entries(), (Entries{
                                   {atDetail, L" " + W(settingsBlock.Text()) + L" to be sent by PC ... "},
                                   {atDetail, L"sent, now waiting for \":\" ... "},
                                   {atDetail, L":"},
                                   {atWarn, L"received ok ... "},
                                   {atDetail, W(settingsBlock.Text()) + L" ack ok!\n"},
                               }));
    // The echo's exact length is read: no second of silence is waited for.
    EXPECT_LT(Elapsed(), 300);
}

TEST_F(Exchange, WrongParityEchoIsRetriedWithItsNumber) {
    std::string damaged = SerComm::AddParity(settingsBlock.Text());
    // One parity bit is wrong, so that character arrives as '\0' and the echo no longer equals the
    // record sent.
    damaged[4] ^= 0x80;
    line_.QueueRawReply({{0, damaged}});
    line_.QueueReply(settingsBlock.Text());
    EXPECT_TRUE(HexSendShort(port_, settingsBlock, 6, -1, false, EmptyHexRec(), sink_.get()));
    std::string seen = settingsBlock.Text();
    seen[4] = '\0';
    const std::wstring failed = L" " + W(settingsBlock.Text()) + L" wanted by PC " + W(seen) +
                                L" received by micro. Operation failed: retry nr. 1\n";
    EXPECT_EQ(sink_.TextsOf(atErr), std::vector<std::wstring>{failed});
    EXPECT_EQ(logs_.Error(), Dravenco::WStrToStr(failed));
    // The second write is the retry, which the undamaged echo then satisfies.
    EXPECT_EQ(line_.WrittenTexts(), std::vector<std::string>(2, settingsBlock.Text()));
}

TEST_F(Exchange, EchoOfAnotherTypeIsExpectedWhenAsked) {
    const HexRec asEnd(3, 0x1802, 0x82, {0x00, 0xAA, 0xBB});  // same fields, type 82, its own checksum
    // The wanted echo is a complete record built anew with type 82: its checksum is FC where the
    // record sent has FD.
    line_.QueueReply(asEnd.Text());
    EXPECT_TRUE(HexSendShort(port_, settingsBlock, 1, 0x82, false, EmptyHexRec(), sink_.get()));

    line_.QueueReply(settingsBlock.Text());  // the exact echo is now the wrong one
    EXPECT_FALSE(HexSendShort(port_, settingsBlock, 1, 0x82, false, EmptyHexRec(), sink_.get()));
    EXPECT_EQ(sink_.TextsOf(atErr).back(), L" " + W(asEnd.Text()) + L" wanted by PC " + W(settingsBlock.Text()) +
                                              L" received by micro. Operation failed: retry nr. 1\n");

    // A valid echo record replaces the record sent as the reference.
    const HexRec other(1, 0x1805, 0x91, {0x07});
    // The record sent has address 0x1806 and the echo 0x1805, so success is possible only against
    // the reference given.
    line_.QueueReply(other.Text());
    EXPECT_TRUE(HexSendShort(port_, HexRec(1, 0x1806, 0x91, {0x07}), 1, -1, false, other, sink_.get()));
}

TEST_F(Exchange, SendFailuresAndSilence) {
    // Four tries without a reply: one warning and one dot for each.
    EXPECT_FALSE(HexSendShort(port_, settingsBlock, 4, -1, false, EmptyHexRec(), sink_.get()));
    EXPECT_EQ(sink_.TextsOf(atWarn), std::vector<std::wstring>(4, L" not received\n"));
    EXPECT_EQ(logs_.Activity(), "....");

    sink_.Clear();
    line_.failWrite = EIO;
    EXPECT_FALSE(HexSendShort(port_, settingsBlock, 4, -1, false, EmptyHexRec(), sink_.get()));
    EXPECT_EQ(sink_.Entries().back(), (RecordingSink::Entry{atErr, L" Error writing on serial port. Aborting ...\n"}));
    // Cleared so that the next part gets past the write and reaches the read fault.
    line_.failWrite = 0;

    sink_.Clear();
    line_.QueueReply(":");
    line_.failRead = EIO;
    // The first read still succeeds and finds the colon; the fault meets the read of the rest.
    line_.failReadsFrom = line_.ReadsCount() + 1;
    EXPECT_FALSE(HexSendShort(port_, settingsBlock, 4, -1, false, EmptyHexRec(), sink_.get()));
    EXPECT_EQ(sink_.Entries().back(), (RecordingSink::Entry{atErr, L" Error reading on serial port. Aborting ...\n"}));
    // The log holds all three parts, because only the sink was cleared between them. A failed
    // write or read adds one line, not four, as it ends the tries at once.
    EXPECT_EQ(logs_.Activity(),
              "...." " Error writing on serial port. Aborting ...\n" " Error reading on serial port. Aborting ...\n");
}

TEST_F(Exchange, ShortEchoFailsAfterTheReadTimesOut) {
    // Eight characters include the colon, so the read for the rest of the echo runs into its
    // timeout before the comparison fails.
    line_.QueueReply(settingsBlock.Text().substr(0, 8));
    EXPECT_FALSE(HexSendShort(port_, settingsBlock, 1, -1, false, EmptyHexRec(), sink_.get()));
    EXPECT_NE(sink_.TextsOf(atErr).at(0).find(L" received by micro. Operation failed: retry nr. 1\n"),
              std::wstring::npos);
}

TEST_F(Exchange, NullHandleFailsLikeAClosedPort) {
    // Error 9 is EBADF, the number a closed descriptor gives, so a null handle needs no case of
    // its own in the callers.
    EXPECT_FALSE(HexSendGet(PortHandle(), request, false, sink_.get(), ShortHexWait).IsValid());
    EXPECT_EQ(sink_.TextsOf(atErr), std::vector<std::wstring>{
                                        L"impossible to get the communication status before sending! Error nr 9. "
                                        L"Trasmission aborted!\n"});
    EXPECT_FALSE(HexSend(PortHandle(), request, -1, false, EmptyHexRec(), sink_.get(), ShortHexWait));
    // Zero means that no colon was found; here it comes back without any read.
    EXPECT_EQ(WaitColon(PortHandle(), false, nullptr, 5, 0, false), 0);
}

// A port that keeps no platform handle: the port forms find none and fail as on a closed port.
class PortWithoutHandle final : public SerComm::CommSet {
public:
    std::string SetPortName(const std::string&) override { return "COM1"; }
    std::string PortName() const override { return "COM1"; }
    uint32_t DesiredAccess() const override { return 0; }
    uint32_t ShareMode() const override { return 0; }
    uint32_t BaudRate() const override { return 9600; }
    uint32_t ByteSize() const override { return 8; }
    uint32_t Parity() const override { return 0; }
    uint32_t StopBits() const override { return 0; }
    // Open and IsOpen both claim success, so a failure in the test below can come only from the
    // handle that isn't there.
    bool Open(SerCommAct*) override { return true; }
    void Close(SerCommAct*) override {}
    bool Purge(SerCommAct*) override { return true; }
    bool IsOpen() const override { return true; }
};

TEST_F(Exchange, PortWithoutAHandleFailsLikeAClosedPort) {
    PortWithoutHandle port;
    EXPECT_FALSE(HexSendGetShort(port, request, 2, false, sink_.get()).IsValid());
    EXPECT_FALSE(HexSendShort(port, settingsBlock, 2, -1, false, EmptyHexRec(), sink_.get()));
    EXPECT_FALSE(HexGetShort(port, nullptr, 1).IsValid());
    // Nothing was written on the scripted line, as these forms stop before they touch any port.
    EXPECT_TRUE(line_.RawWrites().empty());
}

TEST_F(Exchange, HexGetWaitsForARecordTheRepeaterSendsByItself) {
    // Nothing asks for these records. The first is cut short and arrives at once; the good one
    // follows later.
    line_.Send(SerComm::AddParity(":0218"));
    line_.Send(SerComm::AddParity(answer.Text()), 3000);
    // All three attempts are used: the broken record, a silence and the good record. Unlike
    // HexSendGet, listening goes on after a broken record.
    const HexRec got = HexGetShort(port_, sink_.get(), 3);
    ASSERT_TRUE(got.IsValid());
    EXPECT_EQ(got.Text(), answer.Text());
    EXPECT_EQ(sink_.TextsOf(atErr), std::vector<std::wstring>{L"bad hex: :0218\n"});
    EXPECT_EQ(sink_.TextsOf(atWarn),
              (std::vector<std::wstring>{L"received ok ... ", L" not received\n", L"received ok ... "}));
    EXPECT_EQ(logs_.Activity(), "bad hex: :0218\n.");

    sink_.Clear();
    // With the line silent, both attempts end without a record and the failure is reported once,
    // at the end.
    EXPECT_FALSE(HexGetShort(port_, sink_.get(), 2).IsValid());
    EXPECT_EQ(sink_.Entries().back(), (RecordingSink::Entry{atErr, L" Hex Get failed\n"}));
    EXPECT_TRUE(line_.RawWrites().empty());
}

TEST_F(Exchange, ReadToColonStopsAtColonOrSilence) {
    line_.Send("abc:rest");
    // The colon is consumed and "rest" stays on the line for the next call.
    EXPECT_EQ(ReadToColon(port_.Handle(), false, sink_.get()), ':');
    EXPECT_EQ(sink_.Joined(), L"abc:");
    sink_.Clear();
    EXPECT_EQ(ReadToColon(port_.Handle(), false, sink_.get()), 0);  // the last read met silence
    EXPECT_EQ(sink_.Joined(), L"rest.");
}

TEST_F(Exchange, SyncUSendsUntilUComesBackAndRestoresTheTimeouts) {
    // Five different values, unlike the ones opening sets, so a restore that misses or swaps a
    // field can be told apart.
    const Dravenco::Platform::DeviceTimeouts odd{7, 8, 9, 10, 11};
    ASSERT_TRUE(port_.Handle()->SetTimeouts(odd));
    // The first "U" is answered with "x", which is not accepted, so a second one must be sent.
    line_.QueueReply("x");
    line_.QueueReply("U");
    EXPECT_EQ(SyncU(port_.Handle()), 'U');
    EXPECT_EQ(line_.WrittenTexts(), (std::vector<std::string>{"U", "U"}));
    EXPECT_EQ(logs_.Activity(), "U");
    EXPECT_EQ(line_.Timeouts().readInterval, 7u);
    EXPECT_EQ(line_.Timeouts().writeTotalConstant, 11u);

    line_.failSetTimeouts = EIO;
    // When the timeouts can't be set, the result is 0, the same as for no answer.
    EXPECT_EQ(SyncU(port_.Handle()), 0);
}

TEST(GuardedExchange, OpensAndClosesThePortAroundOneExchange) {
    LogCapture logs;
    ManualClock clock;
    FakeSerialLine line(clock);
    SerComm::CommSetSimple port;
    line.QueueReply(answer.Text());
    EXPECT_TRUE(GuardedHexSendGetShort(port, request, 3, false, nullptr).IsValid());
    line.QueueReply(settingsBlock.Text());
    EXPECT_TRUE(GuardedHexSendShort(port, settingsBlock, 3, -1, false, EmptyHexRec(), nullptr));
    // Each guarded call is a session of its own, so two exchanges open the port twice.
    EXPECT_EQ(line.Openings(), 2);
    EXPECT_EQ(line.Closings(), 2);
    EXPECT_FALSE(port.IsOpen());

    line.failOpen = true;
    RecordingSink sink;
    // With the port refusing to open, the exchange isn't attempted, but the closing still runs and
    // reports the missing handle.
    EXPECT_FALSE(GuardedHexSendGetShort(port, request, 3, false, sink.get()).IsValid());
    EXPECT_FALSE(GuardedHexSend(port, settingsBlock, -1, false, EmptyHexRec(), nullptr, ShortHexWait));
    EXPECT_EQ(sink.TextsOf(atErr).back(), L" Handle closure run with an invalid handle: no action performed.\n");
    // Still the two records of the successful sessions above.
    EXPECT_EQ(line.RawWrites().size(), 2u);
    const std::string activity = logs.Activity();
    // Two failed sessions in a row: one line, the repeat counted for later.
    EXPECT_EQ(activity.size(), 28 + std::string(" Impossible to open serial port.\n").size()) << activity;
    EXPECT_NE(activity.find("03/15/16 Impossible to open serial port.\n"), std::string::npos) << activity;
}
