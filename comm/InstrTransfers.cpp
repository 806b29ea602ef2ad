/*
 * Runs a transfer with a node by wrapping a block call in a start text and a completion text. A
 * reception sizes its block from the parameters, lets the block call fill it and then decodes it
 * into the values; a settings sending encodes its values before anything is reported. The caller
 * gets back the result of the block call.
 */
#include "comm/InstrTransfers.h"

#include "catalogue/InstrCommandPure.h"
#include "catalogue/InstrParCodec.h"
#include "comm/BlockTransfers.h"
#include "core/Assertion.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"

namespace Dravenco {
namespace {

using SerComm::ActionType;
using SerComm::atDetail;
using SerComm::atMsg;

// A block and its index fill the 16 data bytes of one record.
constexpr int blockSize = 15;

// The texts carry their own blanks, because the time stamp and the node number are joined directly
// to them. The completion has a level of its own: that of a readings reception goes out as atMsg,
// the others as atDetail.
struct Phrases {
    const wchar_t* start;
    const wchar_t* completion;
    ActionType completionLevel;
};

constexpr Phrases readingsReception{L" Going to receive readings for instrument nr. ",
                                    L" Reading reception for instrument nr. ", atMsg};
constexpr Phrases settingsReception{L" Going to receive settings for instrument nr. ",
                                    L" Setting reception for instrument nr. ", atDetail};
constexpr Phrases settingsSending{L" Going to send settings for instrument nr. ",
                                  L" Setting sending for instrument nr. ", atDetail};
constexpr Phrases commandSending{L" Going to send command for instrument nr. ",
                                 L" Command sending for instrument nr. ", atDetail};

// The start and completion texts around one transfer; returns its result.
template <typename Transfer>
bool Reported(const Phrases& phrases, int node, SerCommAct* sink, Transfer transfer) {
    // An exception from the transfer passes straight through, so this start text then has no
    // completion text after it.
    Act(sink, atDetail, L"\n" + LogTimeStamp() + phrases.start + IntToWStr(node) + L" ...\n");
    const bool ok = transfer();
    Act(sink, phrases.completionLevel,
        LogTimeStamp() + phrases.completion + IntToWStr(node) + (ok ? L" completed ok\n" : L" failed ko\n"));
    return ok;
}

using BlockReception = bool (*)(int, VUC&, int, SerCommAct*);

bool Receive(const Phrases& phrases, BlockReception reception, int node, const InstrPars& pars,
             std::vector<boost::any>& values, SerCommAct* sink) {
    // The same pars size the block here and decode it below, so both steps follow one layout.
    VUC block(Size(pars));
    const bool ok = Reported(phrases, node, sink, [&] { return reception(node, block, blockSize, sink); });
    // Whatever a failed reception left in the block never reaches the values.
    if (ok) FromVUC(pars, values, block);
    return ok;
}

}  // namespace

bool RxInstrReadings(int node, const InstrPars& pars, std::vector<boost::any>& values, SerCommAct* sink) {
    return Receive(readingsReception, MicroRxReadings, node, pars, values, sink);
}

bool RxInstrSettings(int node, const InstrPars& pars, std::vector<boost::any>& values, SerCommAct* sink) {
    return Receive(settingsReception, MicroRxSettings, node, pars, values, sink);
}

bool TxInstrSettings(int node, const InstrPars& pars, const std::vector<boost::any>& values, SerCommAct* sink) {
    // Encoding comes before the start text, so an exception here leaves with nothing reported or
    // sent.
    const VUC block = ToVUC(pars, values);
    return Reported(settingsSending, node, sink, [&] { return MicroTxSettings(node, block, blockSize, sink); });
}

bool TxInstrCommand(int node, const InstrCommandPure* command, SerCommAct* sink) {
    DRAVENCO_ASSERT(command != nullptr, L"No command in bool DV::TxInstrCommand");
    // Only the low eight bits of the code are passed on.
    const auto code = static_cast<unsigned char>(command->Command());
    return Reported(commandSending, node, sink, [&] { return MicroTxCommand(node, code, sink); });
}

}  // namespace Dravenco
