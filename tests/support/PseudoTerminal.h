#pragma once
// A pseudo-terminal pair standing in for a serial line: the test talks on the
// master side, the code under test opens the slave path. A slave descriptor
// of its own stays open so that the line never hangs up between openings.
#include <string>

namespace Dravenco::Testing {

class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& SlavePath() const { return slavePath_; }
    int Master() const { return master_; }

    void Write(const std::string& bytes);
    // What arrives until `count` bytes or waitMilliseconds of silence.
    std::string Read(std::size_t count, int waitMilliseconds);

    // The slave's line as the program must leave it: raw 9600 8N1, no flow control
    // (a master reports its slave's settings).
    void ExpectRaw9600Line() const;

private:
    int master_ = -1;
    int hold_ = -1;
    std::string slavePath_;
};

}  // namespace Dravenco::Testing
