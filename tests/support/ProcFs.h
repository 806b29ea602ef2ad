#pragma once
// What /proc says of this process, for tests that check that nothing they
// started (threads, descriptors, children) is left behind.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace Dravenco::Testing {

inline int CountEntries(const char* folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

inline int ThreadCount() { return CountEntries("/proc/self/task"); }

// The process exists and has not ended (a zombie has ended; its reaping is its parent's business).
inline bool ProcessRuns(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return false;
    // pid (command) state ...: the command may hold blanks and parentheses.
    const size_t end = stat.rfind(')');
    return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] != 'Z';
}
inline int OpenDescriptorCount() { return CountEntries("/proc/self/fd"); }

// Waits, a bounded while, for the condition; returns its last value. Threads
// that were told to end, and reapers of ended children, need a moment.
inline bool Eventually(const std::function<bool()>& condition, std::chrono::seconds patience = std::chrono::seconds(30)) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace Dravenco::Testing
