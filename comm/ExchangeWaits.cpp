/*
 * Turns the repeater's Modbus retry options into waits in whole seconds.
 */
#include "comm/ExchangeWaits.h"

namespace Dravenco {

HexWait MBAnswerWait(const RptInit& rptInit) {
    const MBNtwOpt& line = rptInit.ntwOpt_;
    HexWait wait;
    // 2 retries and mbTmout_ 4 give 3 * 4 * 256 = 3072, rounded to 3, plus 1: 4 seconds.
    wait.waitSeconds = ((line.retries_ + 1) * line.mbTmout_ * 256 + 500) / 1000 + 1;
    return wait;
}

HexWait MBEchoWait(const RptInit& rptInit) {
    HexWait wait = MBAnswerWait(rptInit);
    wait.tries = 3;
    return wait;
}

}  // namespace Dravenco
