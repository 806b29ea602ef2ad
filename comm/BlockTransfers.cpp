/*
 * Moves a node's readings and settings over the shared serial port as numbered blocks, and sends
 * single records such as a command or a pressure request. Every transfer takes the same path: a
 * PortSession on the port of TheCommSetSimple, an end with false when PortOpened says no, then
 * records built by NodeRecord and exchanged through HexSendGetShort or HexSendShort. Blocks go in
 * order and the first that fails ends the transfer.
 */
#include "comm/BlockTransfers.h"

#include <algorithm>
#include <stdexcept>

#include "comm/HexExchange.h"
#include "comm/Pause.h"
#include "comm/TransferStep.h"
#include "core/Assertion.h"

namespace Dravenco {
namespace {

using IntelHex::EmptyHexRec;
using IntelHex::HexRec;
using IntelHex::PortSession;

constexpr int typeSettingsBlockTo = 0x81;
constexpr int typeSettingsEnd = 0x82;
constexpr int typeSettingsBlockFrom = 0x83;
constexpr int typeReadingsBlockFrom = 0x84;
constexpr int typeCommand = 0x91;
constexpr int typeAskPressure = 0x8B;

constexpr int triesBlockFrom = 3;
constexpr int triesBlockTo = 6;
constexpr int triesSettingsEnd = 9;
constexpr int triesCommand = 2;
constexpr int triesPressure = 1;
// A negative echo type makes HexSend compare the echo with the sent record's whole text, its type
// included.
constexpr int exactEcho = -1;

void CheckBlockSize(int blockSize, const wchar_t* function) {
    DRAVENCO_ASSERT(blockSize >= 1 && blockSize <= 15, std::wstring(L"Wrong block size in ") + function);
}

// Asks for each block by index and byte count, and copies it only once the answer matches. For 40
// bytes in blocks of 15 the offsets 0, 15 and 30 give indexes 0, 1, 2 and counts 15, 15, 10.
bool RxBlocks(int node, int type, VUC& bytes, int blockSize, SerCommAct* sink) {
    auto& port = SerComm::TheCommSetSimple();
    PortSession session(port, sink);
    if (!PortOpened(port, sink)) return false;
    for (std::size_t offset = 0; offset < bytes.size(); offset += blockSize) {
        const int count = static_cast<int>(std::min(bytes.size() - offset, static_cast<std::size_t>(blockSize)));
        const auto index = static_cast<unsigned char>(offset / blockSize);
        const HexRec answer = IntelHex::HexSendGetShort(
            port, NodeRecord(node, type, {index, static_cast<unsigned char>(count)}), triesBlockFrom, false, sink);
        // The index is compared too, so a late answer to an earlier block is not stored in this
        // one's place. Byte(0) is read last, once the length is known to be at least 2.
        if (!answer.IsValid() || answer.Type() != type || answer.Length() != count + 1 || answer.Byte(0) != index)
            return false;
        std::copy(answer.Data().begin() + 1, answer.Data().end(), bytes.begin() + static_cast<long>(offset));
        SerComm::PauseSeconds(SerComm::BlockPause());
    }
    return true;
}

// Only the arrival of a valid record counts; its type and data are not compared with the request.
bool AnswerComes(const HexRec& record, SerCommAct* sink) {
    auto& port = SerComm::TheCommSetSimple();
    PortSession session(port, sink);
    if (!PortOpened(port, sink)) return false;
    return IntelHex::HexSendGetShort(port, record, triesPressure, false, sink).IsValid();
}

}  // namespace

bool MicroRxReadings(int node, VUC& bytes, int blockSize, SerCommAct* sink) {
    CheckBlockSize(blockSize, L"bool DV::MicroRxReadings");
    return RxBlocks(node, typeReadingsBlockFrom, bytes, blockSize, sink);
}

bool MicroRxSettings(int node, VUC& bytes, int blockSize, SerCommAct* sink) {
    CheckBlockSize(blockSize, L"bool DV::MicroRxSettings");
    return RxBlocks(node, typeSettingsBlockFrom, bytes, blockSize, sink);
}

bool MicroTxSettings(int node, const VUC& bytes, int blockSize, SerCommAct* sink) {
    CheckBlockSize(blockSize, L"bool DV::MicroTxSettings");
    auto& port = SerComm::TheCommSetSimple();
    PortSession session(port, sink);
    if (!PortOpened(port, sink)) return false;
    for (std::size_t offset = 0; offset < bytes.size(); offset += blockSize) {
        const std::size_t count = std::min(bytes.size() - offset, static_cast<std::size_t>(blockSize));
        // One byte more than the block, for the index in front: a full block of 15 makes 16 data
        // bytes.
        VUC data(count + 1);
        data[0] = static_cast<unsigned char>(offset / blockSize);
        std::copy_n(bytes.begin() + static_cast<long>(offset), count, data.begin() + 1);
        if (!IntelHex::HexSendShort(port, NodeRecord(node, typeSettingsBlockTo, data), triesBlockTo, exactEcho, false,
                                    EmptyHexRec(), sink))
            return false;
        SerComm::PauseSeconds(SerComm::BlockPause());
    }
    // Reached only after every block has been echoed; with empty bytes it is the only record sent.
    return IntelHex::HexSendShort(port, NodeRecord(node, typeSettingsEnd, {}), triesSettingsEnd, exactEcho, false,
                                  EmptyHexRec(), sink);
}

bool MicroTxCommand(int node, unsigned char command, SerCommAct* sink) {
    auto& port = SerComm::TheCommSetSimple();
    PortSession session(port, sink);
    if (!PortOpened(port, sink)) return false;
    return IntelHex::HexSendShort(port, NodeRecord(node, typeCommand, {command}), triesCommand, exactEcho, false,
                                  EmptyHexRec(), sink);
}

bool AskPressBroadcast(int node, SerCommAct* sink) { return AnswerComes(NodeRecord(node, typeAskPressure, {}), sink); }

bool Micro_Bc_Press_Info(int node, const VUC& v, SerCommAct* sink) {
    // The size is checked before v[0] is read: 17 is one type byte plus 16 data bytes, and a
    // single byte sends a record without data.
    if (v.empty() || v.size() > 17) throw std::range_error("Too long vector in bool DV::Micro_Bc_Press_Info");
    return AnswerComes(NodeRecord(node, v[0], VUC(v.begin() + 1, v.end())), sink);
}

}  // namespace Dravenco
