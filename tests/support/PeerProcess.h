#pragma once
// A Python peer of the tests (the repeater simulator, the SMTP sink): started
// with its arguments, it says it is ready with one line on its standard output
// and runs until its standard input closes.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Dravenco::Testing {

class PeerProcess {
public:
    // Runs `/usr/bin/python3 -B script arguments...` with its standard error in errorFile
    // and returns once the peer has printed its first line. Throws std::runtime_error
    // with what the peer wrote on its standard error when it ends or stays silent.
    PeerProcess(const std::string& script, const std::vector<std::string>& arguments,
                const std::filesystem::path& errorFile);
    // Closes the peer's input, waits for it to end (kills it when it does not) and reaps it.
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    const std::string& ReadyLine() const { return readyLine_; }
    // Writes one line to the peer's standard input; throws std::runtime_error when it cannot.
    void SendLine(const std::string& line) const;
    pid_t Pid() const { return pid_; }

private:
    void Stop();

    pid_t pid_ = -1;
    int stdinToPeer_ = -1;
    std::string readyLine_;
};

}  // namespace Dravenco::Testing
