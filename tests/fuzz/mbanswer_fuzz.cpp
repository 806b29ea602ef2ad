// Modbus answers from arbitrary bytes: the first bytes choose a well-formed request, the rest is
// the answer frame as the repeater hands it over. No answer may crash a check or make it throw,
// every result is a documented code, and accepted data have exactly the size the request implies.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "comm/ModbusAnswers.h"
#include "comm/ModbusRequests.h"
#include "comm/ModbusTexts.h"

using namespace MB;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

struct Request {
    vuc_t pdu;
    PDUCheck check;
    int items;           // items read, 0 for a write
    bool bits;           // read as bits rather than registers
    std::size_t echoed;  // bytes delivered by an accepted write
};

Request ChooseRequest(FuzzedDataProvider& input) {
    const int address = input.ConsumeIntegralInRange(0, 65535);
    switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0: {
            const int n = input.ConsumeIntegralInRange(0, 2000);
            return {ReqRxCoil(address, n), PDURxCoil2Data, n, true, 0};
        }
        case 1: {
            const int n = input.ConsumeIntegralInRange(0, 2000);
            return {ReqRxDInp(address, n), PDURxDInp2Data, n, true, 0};
        }
        case 2: {
            const int n = input.ConsumeIntegralInRange(0, 125);
            return {ReqRxHldR(address, n), PDURxHldR2Data, n, false, 0};
        }
        case 3: {
            const int n = input.ConsumeIntegralInRange(0, 125);
            return {ReqRxInpR(address, n), PDURxInpR2Data, n, false, 0};
        }
        case 4: {
            vuc_t value = input.ConsumeBytes<unsigned char>(2);
            value.resize(2);
            return {ReqTxHldR1(address, value), PDUTxHdR12Data, 0, false, 2};
        }
        case 5: {
            const int n = input.ConsumeIntegralInRange(0, 1968);
            return {ReqTxCoil(address, n, vuc_t(BitBytes(n))), PDUTxCoil2Data, 0, false, 4};
        }
        default: {
            const int n = input.ConsumeIntegralInRange(0, 123);
            return {ReqTxHldR(address, n, vuc_t(RegBytes(n))), PDUTxHldR2Data, 0, false, 4};
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const int slave = input.ConsumeIntegral<unsigned char>();
    const Request request = ChooseRequest(input);
    const vuc_t frame = input.ConsumeRemainingBytes<unsigned char>();

    vuc_t answer;
    const int unwrapped = ADU2PDU(slave, frame, answer);
    Require(unwrapped == aduOk || unwrapped == aduEmpty || unwrapped == aduTooLong || unwrapped == aduWrongSlave);
    Require(unwrapped != aduOk || answer.size() + 1 == frame.size());
    ADUErrorText(unwrapped);
    if (unwrapped != aduOk) answer = frame;  // the checks must stand any bytes, not only unwrapped ones

    vuc_t p;
    try {  // a request of any bytes: refused only as the caller's fault
        CheckAnyPDU(frame, answer, &p);
    } catch (const std::range_error&) {
    }

    p.clear();
    const int result = request.check(request.pdu, answer, &p);
    Require(result >= pduOk && result <= pduWrongValue);
    Require(CheckAnyPDU(request.pdu, answer, &p) == result);
    PDUErrorText(result);
    if (result == pduException) {
        Require(p.size() == 1);
        MBExceptionText(p[0]);
    }
    if (result != pduOk) return 0;
    if (request.echoed) {
        Require(p.size() == request.echoed);
        return 0;
    }
    Require(static_cast<int>(p.size()) == (request.bits ? BitBytes(request.items) : RegBytes(request.items)));
    for (int j = 0; j < request.items; ++j) Require(ExtractItem(p, j, request.bits).size() == (request.bits ? 1u : 2u));
    return 0;
}
