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
    time_t written = 0;       // when the message or its count was last written
};

Repeats& State() {
    static Repeats repeats;
    return repeats;
}

void WriteCount(Repeats& repeats, time_t now) {
    if (repeats.count == 0) return;
    ActivityLogStream.WriteLine(LogTimeStamp(now) + repeats.message + L" (repeated " + std::to_wstring(repeats.count) +
                                L" times)\n");
    repeats.count = 0;
    repeats.written = now;
}

}  // namespace

void LogActivityRepeatable(const std::wstring& message) {
    Repeats& repeats = State();
    const std::lock_guard lock(repeats.mutex);
    const time_t now = Now();
    if (message == repeats.message) {
        ++repeats.count;
        if (now - repeats.written >= kRepeatReportSeconds) WriteCount(repeats, now);
        return;
    }
    WriteCount(repeats, now);
    ActivityLogStream.WriteLine(LogTimeStamp(now) + message + L"\n");
    repeats.message = message;
    repeats.written = now;
}

void EndActivityRepeats() {
    Repeats& repeats = State();
    const std::lock_guard lock(repeats.mutex);
    WriteCount(repeats, Now());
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
    repeats.written = 0;
}

}  // namespace Dravenco
