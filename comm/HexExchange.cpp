/*
 * Exchanges single records with the repeater: a record is written with parity, the wait for ':'
 * finds the start of the reply, and the rest is read in one go and stripped of parity. HexSendGet
 * returns the parsed reply, HexSend compares it with an expected echo, and HexGet listens without
 * sending. The CommSet overloads pass on the port's current handle; the Guarded ones first open
 * the port through a PortSession. A failed exchange comes back as false or an empty record, with
 * the reason in the texts for the sink.
 */
#include "comm/HexExchange.h"

#include <cxxabi.h>

#include <algorithm>
#include <cerrno>

#include "comm/Parity.h"
#include "core/Clock.h"
#include "core/LogStreams.h"
#include "core/RepeatedLogLines.h"
#include "core/TextConvert.h"
#include "core/TimeStamps.h"

namespace IntelHex {
namespace {

using Dravenco::LogActivity;
using Dravenco::StrToWStr;
using SerComm::atDetail;
using SerComm::atErr;
using SerComm::atWarn;

// The longest record after its colon.
constexpr std::size_t longestAnswer = 42;

// What a closed port's null handle stands for in an exchange: every call
// fails, as on an invalid platform handle, instead of crashing.
class NoDevice final : public Dravenco::Platform::SerialDevice {
public:
    bool GetControlBlock(Dravenco::Platform::DeviceControlBlock&) override { return false; }
    bool SetControlBlock(const Dravenco::Platform::DeviceControlBlock&) override { return false; }
    bool GetTimeouts(Dravenco::Platform::DeviceTimeouts&) override { return false; }
    bool SetTimeouts(const Dravenco::Platform::DeviceTimeouts&) override { return false; }
    bool Read(std::size_t, Dravenco::VUC& received) override {
        received.clear();
        return false;
    }
    bool Write(const Dravenco::VUC&) override { return false; }
    bool CancelIo() override { return false; }
    bool Purge(unsigned) override { return false; }
    bool Close() override { return false; }
    int LastError() const override { return EBADF; }
};

// One stateless device object serves every null handle. The returned reference may be to the
// caller's own handle, so it must not outlive that handle.
const PortHandle& Usable(const PortHandle& handle) {
    static const PortHandle noDevice = std::make_shared<NoDevice>();
    return handle ? handle : noDevice;
}

// A text of the sink that, with trace, also goes to the activity log.
void Traced(SerCommAct* sink, SerComm::ActionType type, bool trace, const std::wstring& text) {
    Act(sink, type, text);
    if (trace) LogActivity(text);
}

// A failure of the port: to the sink and to the activity log.
void PortFailure(SerCommAct* sink, const std::wstring& text) {
    Act(sink, atErr, text);
    LogActivity(text);
}

bool WriteText(const PortHandle& line, const std::string& text) {
    const std::string withParity = SerComm::AddParity(text);
    return line->Write(Dravenco::VUC(withParity.begin(), withParity.end()));
}

// The wait for the repeater's ':' with its texts, `waiting` first; false, reported, when none came.
bool ColonArrived(const PortHandle& line, bool trace, SerCommAct* sink, const wchar_t* waiting, HexWait wait) {
    Act(sink, atDetail, waiting);
    // An arrived colon has been taken from the line, so the callers put ":" back in front of what
    // they read next.
    if (WaitColon(line, trace, sink, wait.waitSeconds, wait.extraReads, wait.stopOnEmpty) != ':') {
        Act(sink, atWarn, L" not received\n");
        LogActivity(L".");
        return false;
    }
    Act(sink, atWarn, L"received ok ... ");
    return true;
}

constexpr const wchar_t* waitingAfterSending = L"sent, now waiting for \":\" ... ";

std::string Characters(const Dravenco::VUC& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Cuts at the first zero byte; without one the whole answer is kept.
std::string CharactersToNul(const Dravenco::VUC& bytes) {
    return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0));
}

// Whether the session opened the port; a port that stays shut is reported
// once per run of failures, not at every attempt.
bool SessionOpened(const CommSet& port) {
    if (!port.IsOpen()) {
        Dravenco::LogActivityRepeatable(SerComm::kPortNotOpenText);
        return false;
    }
    // A successful opening ends the run, so the next failure is logged anew.
    Dravenco::EndActivityRepeats();
    return true;
}

HexWait ShortWaitWithTries(int tries) {
    HexWait wait = ShortHexWait;
    wait.tries = tries;
    return wait;
}

}  // namespace

// Reads single characters until ':' comes and returns the last one, or 0 after silence or a failed
// read. Characters are not counted before the deadline. After it the wait ends at once without
// stopOnEmpty, and with it after extraReads more characters, so a ':' already on its way can still
// be caught.
char WaitColon(const PortHandle& handle, bool trace, SerCommAct* sink, int waitSeconds, int extraReads,
               bool stopOnEmpty) {
    const PortHandle& line = Usable(handle);
    // Whole seconds, as the wait is counted, on the monotonic clock: a step of
    // the time of day neither cuts it short nor stretches it.
    const auto seconds = [] {
        return std::chrono::floor<std::chrono::seconds>(Dravenco::MonotonicNow().time_since_epoch());
    };
    // Seconds are floored: a one-second wait begun at 5.1 or at 5.9 has its deadline at 6, so its
    // length depends on where in the second it starts.
    const auto deadline = seconds() + std::chrono::seconds(waitSeconds);
    int counter = 0;
    char last = 0;
    while (true) {
        if (seconds() >= deadline) {
            // With ShortHexWait and a line that keeps sending, counter goes from 0 to 3: three
            // more reads after the deadline, then the end.
            if (!stopOnEmpty || counter >= extraReads) break;
            ++counter;
        }
        Dravenco::VUC byte;
        // A port that cannot read any more ends the wait as silence does.
        const bool read = line->Read(1, byte);
        const bool arrived = read && !byte.empty();
        last = arrived ? static_cast<char>(byte[0]) : 0;
        Traced(sink, atDetail, trace, arrived ? std::wstring(1, static_cast<wchar_t>(byte[0])) : L".");
        if (last == ':' || !read || (stopOnEmpty && !arrived)) break;
    }
    return last;
}

// Only a missing ':' leads to another attempt, which sends the record again. A failing port call
// ends the exchange at once, and a reply that starts with ':' is parsed and returned even when it
// gives an invalid record, so a caller has to test IsValid.
HexRec HexSendGet(const PortHandle& handle, const HexRec& record, bool trace, SerCommAct* sink, HexWait wait) {
    const PortHandle& line = Usable(handle);
    try {
        for (int attempt = 1; attempt <= wait.tries; ++attempt) {
            Traced(sink, atDetail, trace, L" " + StrToWStr(record.Text()) + L" to be sent by PC ... ");
            Dravenco::Platform::DeviceControlBlock block;
            // The block's content is not used; the call tells before the write whether the device
            // still responds.
            if (!line->GetControlBlock(block)) {
                Act(sink, atErr,
                    L"impossible to get the communication status before sending! Error nr " +
                        Dravenco::IntToWStr(line->LastError()) + L". Trasmission aborted!\n");
                return EmptyHexRec();
            }
            Act(sink, atDetail, L"communication status get ok ... ");
            if (!WriteText(line, record.Text())) {
                PortFailure(sink, L"Error writing on serial port. Aborting ...\n");
                return EmptyHexRec();
            }
            if (!ColonArrived(line, trace, sink, waitingAfterSending, wait)) continue;
            Dravenco::VUC received;
            // Asks for the longest record; a shorter reply ends through the port's silence
            // time-out.
            if (!line->Read(longestAnswer, received)) {
                PortFailure(sink, L"Error reading on serial port. Aborting ...\n");
                return EmptyHexRec();
            }
            const std::string answer = SerComm::StripParity(":" + CharactersToNul(received));
            Traced(sink, atDetail, trace, StrToWStr(answer) + L" ack ok!\n");
            return ParseHexRecText(answer);
        }
        return EmptyHexRec();
    } catch (abi::__forced_unwind&) {
        // glibc cancels a thread by unwinding it with this exception; if the catch below swallowed
        // it, the process would be aborted.
        throw;
    } catch (...) {
        Traced(sink, atErr, trace, L"Exception occurred during HexSendGet()\n");
        return EmptyHexRec();
    }
}

// Succeeds only when the echo equals the expected text character for character. A missing ':' and
// a wrong echo both use up an attempt and send the record again, while a failed write or read ends
// the call at once. Exceptions pass through to the caller, unlike in HexSendGet.
bool HexSend(const PortHandle& handle, const HexRec& record, int echoType, bool trace, const HexRec& echoRecord,
             SerCommAct* sink, HexWait wait) {
    const PortHandle& line = Usable(handle);
    // A valid echoRecord replaces the sent record as the model of the echo; EmptyHexRec() stands
    // for the sent record itself. An echoType of 0 or more then replaces only the model's type.
    const HexRec& reference = echoRecord.IsValid() ? echoRecord : record;
    const std::string expected =
        echoType < 0 ? reference.Text()
                     : HexRec(reference.Length(), reference.Address(), echoType, reference.Data()).Text();
    // The echo has as many characters as the record sent, after its colon.
    const std::size_t echoLength = 2 * static_cast<std::size_t>(record.Length()) + 10;
    for (int attempt = 1; attempt <= wait.tries; ++attempt) {
        Traced(sink, atDetail, trace, L" " + StrToWStr(record.Text()) + L" to be sent by PC ... ");
        if (!WriteText(line, record.Text())) {
            PortFailure(sink, L" Error writing on serial port. Aborting ...\n");
            return false;
        }
        if (!ColonArrived(line, trace, sink, waitingAfterSending, wait)) continue;
        Dravenco::VUC read;
        // For 16 data bytes echoLength is 2 * 16 + 10 = 42: the 10 are the digits of length,
        // address, type and checksum.
        if (!line->Read(echoLength, read)) {
            PortFailure(sink, L" Error reading on serial port. Aborting ...\n");
            return false;
        }
        const std::string received = SerComm::StripParity(":" + Characters(read));
        if (received == expected) {
            Traced(sink, atDetail, trace, StrToWStr(received) + L" ack ok!\n");
            return true;
        }
        const std::wstring failed = L" " + StrToWStr(expected) + L" wanted by PC " + StrToWStr(received) +
                                    L" received by micro. Operation failed: retry nr. " +
                                    Dravenco::IntToWStr(attempt) + L"\n";
        Act(sink, atErr, failed);
        Dravenco::LogError(failed);
    }
    return false;
}

// Sends nothing, so a retry just listens for the next ':'. Unlike HexSendGet it counts a reply
// that does not parse as a failed attempt, so the result is a valid record or the empty one.
HexRec HexGet(const PortHandle& handle, SerCommAct* sink, int tries) {
    const PortHandle& line = Usable(handle);
    for (int attempt = 1; attempt <= tries; ++attempt) {
        if (!ColonArrived(line, false, sink, L" waiting for \":\" ... ", ShortHexWait)) continue;
        Dravenco::VUC received;
        if (!line->Read(longestAnswer, received)) {
            PortFailure(sink, L"error on serial: " + StrToWStr(Characters(received)) + L"\n");
            return EmptyHexRec();
        }
        const std::string text = SerComm::StripParity(":" + Characters(received));
        HexRec answer = ParseHexRecText(text);
        if (!answer.IsValid()) {
            PortFailure(sink, L"bad hex: " + StrToWStr(text) + L"\n");
            continue;
        }
        Act(sink, atDetail, StrToWStr(text) + L" ack ok!\n");
        return answer;
    }
    PortFailure(sink, L" Hex Get failed\n");
    return EmptyHexRec();
}

// Writes 'U' until the line sends 'U' back. Attempts are not counted: silence or another character
// starts the next round, and only the echo or a failed write or read ends the loop. The result is
// 'U' or 0.
char SyncU(const PortHandle& handle) {
    const PortHandle& line = Usable(handle);
    Dravenco::Platform::DeviceTimeouts saved;
    // The time-outs in force are saved first and put back after the loop, whether the echo came or
    // not.
    if (!line->GetTimeouts(saved) || !line->SetTimeouts(SerComm::portTimeouts)) return 0;
    char last = 0;
    while (true) {
        Dravenco::VUC byte;
        if (!line->Write({'U'}) || !line->Read(1, byte)) {
            last = 0;
            break;
        }
        last = byte.empty() ? 0 : static_cast<char>(byte[0]);
        if (last == 'U') break;
        LogActivity(L"U");
    }
    // Time-outs that cannot be restored give 0 even when the echo came.
    if (!line->SetTimeouts(saved)) return 0;
    return last;
}

char ReadToColon(const PortHandle& handle, bool trace, SerCommAct* sink) {
    return WaitColon(handle, trace, sink, ReadToColonWait.waitSeconds, ReadToColonWait.extraReads,
                     ReadToColonWait.stopOnEmpty);
}

HexRec HexSendGet(CommSet& port, const HexRec& record, bool trace, SerCommAct* sink, HexWait wait) {
    // The handle returned by value keeps the device object alive until the exchange ends, even if
    // the port drops its own meanwhile.
    return HexSendGet(port.Handle(), record, trace, sink, wait);
}

bool HexSend(CommSet& port, const HexRec& record, int echoType, bool trace, const HexRec& echoRecord,
             SerCommAct* sink, HexWait wait) {
    return HexSend(port.Handle(), record, echoType, trace, echoRecord, sink, wait);
}

HexRec HexGet(CommSet& port, SerCommAct* sink, int tries) { return HexGet(port.Handle(), sink, tries); }

bool HexSendShort(CommSet& port, const HexRec& record, int tries, int echoType, bool trace, const HexRec& echoRecord,
                  SerCommAct* sink) {
    return HexSend(port, record, echoType, trace, echoRecord, sink, ShortWaitWithTries(tries));
}

HexRec HexSendGetShort(CommSet& port, const HexRec& record, int tries, bool trace, SerCommAct* sink) {
    return HexSendGet(port, record, trace, sink, ShortWaitWithTries(tries));
}

HexRec HexGetShort(CommSet& port, SerCommAct* sink, int tries) { return HexGet(port, sink, tries); }

bool GuardedHexSend(CommSet& port, const HexRec& record, int echoType, bool trace, const HexRec& echoRecord,
                    SerCommAct* sink, HexWait wait) {
    // The session comes before the test because it is what opens the port, and its scope spans the
    // exchange.
    PortSession session(port, sink);
    if (!SessionOpened(port)) return false;
    return HexSend(port, record, echoType, trace, echoRecord, sink, wait);
}

bool GuardedHexSendShort(CommSet& port, const HexRec& record, int tries, int echoType, bool trace,
                         const HexRec& echoRecord, SerCommAct* sink) {
    return GuardedHexSend(port, record, echoType, trace, echoRecord, sink, ShortWaitWithTries(tries));
}

HexRec GuardedHexSendGet(CommSet& port, const HexRec& record, bool trace, SerCommAct* sink, HexWait wait) {
    PortSession session(port, sink);
    // A port that stays shut gives the same empty record as a missing reply.
    if (!SessionOpened(port)) return EmptyHexRec();
    return HexSendGet(port, record, trace, sink, wait);
}

HexRec GuardedHexSendGetShort(CommSet& port, const HexRec& record, int tries, bool trace, SerCommAct* sink) {
    return GuardedHexSendGet(port, record, trace, sink, ShortWaitWithTries(tries));
}

}  // namespace IntelHex
