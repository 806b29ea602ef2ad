#pragma once
// One user of the serial line at a time. Whoever runs transfers holds a lease
// across them: the communication executor across each step of its turn (a
// queued request, the broadcasts, a polling step), a script's transfer made
// outside the executor across its own. A thread may take it again while it
// holds it (a script that the executor runs inside a step may transfer too).
// A lease ends with its scope, also when a stopped thread's stack unwinds.
#include <chrono>
#include <optional>

namespace SerComm {

class LineLease {
public:
    // Waits for the line as long as it takes.
    LineLease();
    ~LineLease();
    LineLease(LineLease&& other) noexcept;
    LineLease(const LineLease&) = delete;
    LineLease& operator=(const LineLease&) = delete;
    LineLease& operator=(LineLease&&) = delete;

    // Waits at most `wait`; none when the line stayed in use.
    static std::optional<LineLease> Within(std::chrono::milliseconds wait);
    // Whether the calling thread holds a lease now.
    static bool HeldHere();

private:
    struct Taken {};
    explicit LineLease(Taken);
    bool held_ = true;
};

}  // namespace SerComm
