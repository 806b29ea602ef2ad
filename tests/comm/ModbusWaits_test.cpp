/*
 * Pins how long to wait for a Modbus echo, how addresses are worded, and that value lists that are
 * too short are refused. No port is set up here.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "comm/ModbusSequences.h"
#include "comm/SequenceTexts.h"

using namespace Dravenco;

namespace {

// The expected seconds fit (retries + 1) * mbTmout * 0.256, rounded, plus 1. For 10 and 255 that
// is 11 * 255 * 0.256 = 718.08, hence 719.
TEST(ModbusSequences, EchoWaitIsTheRepeatersRetryBudgetPlusASecond) {
    struct Case {
        uint8_t retries, mbTmout;
        int seconds;
    };
    for (Case c : {Case{5, 4, 7}, Case{0, 1, 1}, Case{10, 255, 719}, Case{0, 0, 1}, Case{255, 255, 16713}}) {
        RptInit options;
        options.ntwOpt_.retries_ = c.retries;
        options.ntwOpt_.mbTmout_ = c.mbTmout;
        const HexWait wait = MBEchoWait(options);
        // The casts make the message print numbers; a uint8_t would be streamed as a character.
        EXPECT_EQ(wait.waitSeconds, c.seconds) << int(c.retries) << " " << int(c.mbTmout);
        EXPECT_EQ(wait.extraReads, 32767);
        EXPECT_FALSE(wait.stopOnEmpty);
        EXPECT_EQ(wait.tries, 3);
    }
}

TEST(ModbusSequences, RunTextsCountAddressesFromOne) {
    EXPECT_EQ(MBRunText(mbpDInp, 5, 2), L"nr.2 of Modbus discrete input starting at address 6");
    EXPECT_EQ(MBRunText(mbpInpR, 10, 3), L"nr.3 of Modbus input register starting at address 11");
    // The highest address shows as 65536, so the sum must not be cut to 16 bits.
    EXPECT_EQ(MBAddrText(mbpHldR, 65535), L"Modbus holding register starting at address 65536");
    EXPECT_EQ(SubInstrNrText(3, 12), L"sub instrument nr. 3 - 12");
}

// The parameters are null pointers, so the sizes must be compared before any parameter is used.
TEST(ModbusSequences, ValuesShorterThanTheParametersAreRefusedBeforeAnythingIsSent) {
    InsMBPars two{nullptr, nullptr};
    std::vector<boost::any> one(1);
    EXPECT_THROW(RxMBReadings(3, 1, two, one, nullptr, {}, {}), std::out_of_range);
    EXPECT_THROW(DoZ(3, 1, two, one, nullptr, {}, {}), std::out_of_range);
}

}  // namespace
