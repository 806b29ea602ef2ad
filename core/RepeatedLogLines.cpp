/*
 * Collapses a run of equal activity lines into the first line and counted summaries. One record
 * behind a mutex holds the last text, its unwritten repeats and the time of the last write. A
 * different text first writes out the count of the one before it, so the log keeps its order.
 */
#include "core/RepeatedLogLines.h"

#include <mutex>

#include "core/Clock.h"
#include "core/LogStreams.h"
#include "core/TimeStamps.h"

namespace Dravenco {
namespace {

struct Repeats {
    std::mutex mutex;
    std::wstring message;
    unsigned long count = 0;  // repeats not yet written
    MonotonicTime written;    // when the message or its count was last written
};

Repeats& State() {
    static Repeats repeats;
    return repeats;
}

// The caller holds the mutex. A zero count writes nothing, so callers need not test for it.
void WriteCount(Repeats& repeats) {
    if (repeats.count == 0) return;
    ActivityLogStream.WriteLine(LogTimeStamp() + repeats.message + L" (repeated " + std::to_wstring(repeats.count) +
                                L" times)\n");
    repeats.count = 0;
    repeats.written = MonotonicNow();
}

}  // namespace

void LogActivityRepeatable(const std::wstring& message) {
    Repeats& repeats = State();
    const std::lock_guard lock(repeats.mutex);
    if (message == repeats.message) {
        ++repeats.count;
        // Checked only when a repeat arrives: with repeats 20, 40 and 60 seconds after the first
        // line, the third writes "repeated 3 times".
        if (MonotonicNow() - repeats.written >= std::chrono::seconds(kRepeatReportSeconds)) WriteCount(repeats);
        return;
    }
    WriteCount(repeats);
    ActivityLogStream.WriteLine(LogTimeStamp() + message + L"\n");
    repeats.message = message;
    repeats.written = MonotonicNow();
}

void EndActivityRepeats() {
    Repeats& repeats = State();
    const std::lock_guard lock(repeats.mutex);
    WriteCount(repeats);
    // With the text kept, the same failure coming back would only be counted, not written.
    repeats.message.clear();
}

std::wstring RepeatingActivityLine() {
    Repeats& repeats = State();
    const std::lock_guard lock(repeats.mutex);
    const size_t first = repeats.message.find_first_not_of(L' ');
    return first == std::wstring::npos ? L"" : repeats.message.substr(first);
}

void ForgetActivityRepeats() {
    Repeats& repeats = State();
    const std::lock_guard lock(repeats.mutex);
    repeats.message.clear();
    repeats.count = 0;
    repeats.written = MonotonicNow();
}

}  // namespace Dravenco
