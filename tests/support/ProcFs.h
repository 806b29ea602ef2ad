#pragma once
// What /proc says of this process, for tests that check that nothing they
// started (threads, descriptors, children) is left behind.
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>


namespace Dravenco::Testing {

inline int CountEntries(const char* folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
    return count;
}

inline int ThreadCount() { return CountEntries("/proc/self/task"); }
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
