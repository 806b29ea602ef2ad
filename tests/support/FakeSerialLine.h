#pragma once
// A scripted serial line with driven time, for testing the exchange logic
// without a terminal. The line outlives the port's openings: installed, it
// answers every opening of the process's port with a new handle on itself.
// Time is the ManualClock's: a read that waits advances the clock by exactly
// what the real port would wait (the same time-out rules), so a silent line
// costs no real time.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/serial/SerialDevice.h"
#include "tests/support/ManualClock.h"

namespace Dravenco::Testing {

class FakeSerialLine {
public:
    // Bytes that start to arrive `afterMilliseconds` after the write that
    // triggers them (or after now, for Send), one millisecond apart.
    struct Piece {
        long afterMilliseconds = 0;
        std::string bytes;
    };
    using Reply = std::vector<Piece>;

    // Installs itself as the process's serial opener for its lifetime; on
    // leaving it drops the process port's handle, which refers to it.
    explicit FakeSerialLine(ManualClock& clock);
    ~FakeSerialLine();
    FakeSerialLine(const FakeSerialLine&) = delete;
    FakeSerialLine& operator=(const FakeSerialLine&) = delete;

    // The next write is answered with this reply (its text gets even parity
    // unless raw); a write with no reply queued meets silence.
    void QueueReply(const std::string& text, long afterMilliseconds = 0);
    void QueueRawReply(Reply reply);
    // Bytes arriving now plus afterMilliseconds, whatever is written.
    void Send(const std::string& rawBytes, long afterMilliseconds = 0);

    // What was written, each write as it went out and with parity checked off.
    const std::vector<std::string>& RawWrites() const { return writes_; }
    std::vector<std::string> WrittenTexts() const;

    // Faults of the next calls (errno values); 0 clears.
    bool failOpen = false;
    int failGetControlBlock = 0;
    int failSetControlBlock = 0;
    int failSetTimeouts = 0;
    int failRead = 0;
    int failReadsFrom = 0;  // failRead hits the reads from this count (ReadsCount) on
    int failWrite = 0;
    int failCancel = 0;
    int failPurge = 0;
    int failClose = 0;

    int Openings() const { return openings_; }
    int Closings() const { return closings_; }
    int ReadsCount() const { return reads_; }
    const Platform::DeviceControlBlock& ControlBlock() const { return block_; }
    const Platform::DeviceTimeouts& Timeouts() const { return timeouts_; }
    // Bytes on their way or arrived, not read yet.
    std::size_t Unread() const { return arrivals_.size(); }

private:
    class Handle;
    struct Arrival {
        long long at;
        unsigned char byte;
    };

    long long NowMs() const { return clock_.ElapsedMilliseconds(); }
    void Schedule(const Reply& reply);
    bool Read(std::size_t count, VUC& received);
    void Write(const VUC& bytes);
    void DropArrived();

    ManualClock& clock_;
    std::deque<Arrival> arrivals_;
    std::deque<Reply> replies_;
    std::vector<std::string> writes_;
    Platform::DeviceControlBlock block_;
    Platform::DeviceTimeouts timeouts_;
    int openings_ = 0;
    int closings_ = 0;
    int reads_ = 0;
};

}  // namespace Dravenco::Testing
