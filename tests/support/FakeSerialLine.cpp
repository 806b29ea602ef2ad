/*
 * Plays a serial port from a script. Opening the port yields a Handle, which checks for a scripted
 * fault and then works on the state of the shared line. A write takes the next queued reply and
 * schedules its bytes as timed arrivals; a read collects those arrivals and moves the manual clock
 * on. Replies must therefore be queued before the write they answer.
 */
#include "tests/support/FakeSerialLine.h"

#include <cerrno>
#include <optional>
#include <stdexcept>

#include "comm/CommSet.h"
#include "comm/Parity.h"

namespace Dravenco::Testing {

using Platform::DeviceControlBlock;
using Platform::DeviceTimeouts;

// One opening of the line: fails once closed, like a closed descriptor.
class FakeSerialLine::Handle final : public Platform::SerialDevice {
public:
    explicit Handle(FakeSerialLine& line) : line_(line) {}

    bool GetControlBlock(DeviceControlBlock& block) override {
        if (!Usable(line_.failGetControlBlock)) return false;
        // The settings belong to the line and not the handle, so a reopened port finds those set
        // earlier.
        block = line_.block_;
        return true;
    }
    bool SetControlBlock(const DeviceControlBlock& block) override {
        if (!Usable(line_.failSetControlBlock)) return false;
        line_.block_ = block;
        return true;
    }
    bool GetTimeouts(DeviceTimeouts& timeouts) override {
        if (!Usable(0)) return false;
        timeouts = line_.timeouts_;
        return true;
    }
    bool SetTimeouts(const DeviceTimeouts& timeouts) override {
        if (!Usable(line_.failSetTimeouts)) return false;
        line_.timeouts_ = timeouts;
        return true;
    }
    bool Read(std::size_t count, VUC& received) override {
        received.clear();
        // Reads are counted from 0: with failReadsFrom at 2 the first two succeed and the third is
        // the first to fail. Failed reads count too.
        const int fault = line_.reads_ >= line_.failReadsFrom ? line_.failRead : 0;
        ++line_.reads_;
        return Usable(fault) && line_.Read(count, received);
    }
    bool Write(const VUC& bytes) override {
        if (!Usable(line_.failWrite)) return false;
        line_.Write(bytes);
        return true;
    }
    bool CancelIo() override {
        if (!Usable(line_.failCancel)) return false;
        // Only bytes due by now are dropped; those still on their way arrive later.
        line_.DropArrived();
        return true;
    }
    bool Purge(unsigned) override { return Usable(line_.failPurge); }
    bool Close() override {
        // A close that fails leaves the handle open and uncounted, so it can be tried again.
        if (!Usable(line_.failClose)) return false;
        closed_ = true;
        ++line_.closings_;
        return true;
    }
    int LastError() const override { return lastError_; }

private:
    bool Usable(int fault) {
        // A closed handle reports EBADF whatever fault is scripted. The last error stays until the
        // next failure, as success does not reset it.
        if (closed_) fault = EBADF;
        if (fault == 0) return true;
        lastError_ = fault;
        return false;
    }

    FakeSerialLine& line_;
    bool closed_ = false;
    int lastError_ = 0;
};

FakeSerialLine::FakeSerialLine(ManualClock& clock) : clock_(clock) {
    Platform::SetSerialOpener([this](const std::string&, uint32_t, uint32_t) -> Platform::SerialDevicePtr {
        if (failOpen) {
            errno = ENOENT;
            return nullptr;
        }
        ++openings_;
        return std::make_shared<Handle>(*this);
    });
}

FakeSerialLine::~FakeSerialLine() {
    // The opener captures this object, so it must be gone before the line is.
    Platform::SetSerialOpener(nullptr);
    SerComm::TheCommSetSimple().SetHandle(nullptr);
}

void FakeSerialLine::QueueReply(const std::string& text, long afterMilliseconds) {
    replies_.push_back(Reply{{afterMilliseconds, SerComm::AddParity(text)}});
}

void FakeSerialLine::QueueRawReply(Reply reply) { replies_.push_back(std::move(reply)); }

void FakeSerialLine::Send(const std::string& rawBytes, long afterMilliseconds) {
    Schedule({{afterMilliseconds, rawBytes}});
}

std::vector<std::string> FakeSerialLine::WrittenTexts() const {
    std::vector<std::string> texts;
    for (const auto& raw : writes_) texts.push_back(SerComm::StripParity(raw));
    return texts;
}

void FakeSerialLine::Schedule(const Reply& reply) {
    for (const auto& piece : reply) {
        long long at = NowMs() + piece.afterMilliseconds;
        for (unsigned char byte : piece.bytes) {
            // Keeps arrivals in strictly rising time, which lets the reading side look at the
            // front only. If "ab" is due at 0 and 1 and the next piece also at 1, that piece
            // starts at 2.
            if (!arrivals_.empty() && arrivals_.back().at >= at) at = arrivals_.back().at + 1;
            arrivals_.push_back({at, byte});
            ++at;
        }
    }
}

void FakeSerialLine::Write(const VUC& bytes) {
    writes_.emplace_back(bytes.begin(), bytes.end());
    // The write is recorded even when no reply is queued.
    if (replies_.empty()) return;
    Schedule(replies_.front());
    replies_.pop_front();
}

// The real port's rule, on the scripted arrivals; the clock moves to the read's end.
bool FakeSerialLine::Read(std::size_t count, VUC& received) {
    const long long start = NowMs();
    std::optional<long long> lastByteAt;
    long long now = start;
    while (received.size() < count) {
        // Worked out anew for each byte, since the limit may depend on when the last one came.
        // Limits and lastByteAt count from the start of the read, arrivals in clock time.
        const auto givesUpAt = Platform::ReadGivesUpAt(timeouts_, count, lastByteAt);
        if (!arrivals_.empty() && (!givesUpAt || arrivals_.front().at - start <= *givesUpAt)) {
            // A byte that came before the read began costs no time: due at 90 with a start of 100,
            // it is taken at 100.
            now = std::max(now, arrivals_.front().at);
            lastByteAt = now - start;
            received.push_back(arrivals_.front().byte);
            arrivals_.pop_front();
            continue;
        }
        // Reached when nothing is left to arrive and no time-out applies.
        if (!givesUpAt) throw std::logic_error("FakeSerialLine: a read without time-outs would wait for ever");
        now = start + *givesUpAt;
        break;
    }
    // The clock moves once, after the loop. Running out of time is no error: the caller gets true
    // with fewer bytes than asked for, perhaps none.
    clock_.Advance(static_cast<long>(now - start));
    return true;
}

void FakeSerialLine::DropArrived() {
    while (!arrivals_.empty() && arrivals_.front().at <= NowMs()) arrivals_.pop_front();
}

}  // namespace Dravenco::Testing
