#pragma once
// The repeater simulator (tools/repeater-sim) as a test fixture: started with a plant
// configuration, it serves a pseudo-terminal as the program's port until the object dies.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/PeerProcess.h"

namespace Dravenco::Testing {

class RepeaterSim {
public:
    // configJson is the plant configuration (see tools/repeater-sim/README.md). Returns once the
    // simulator serves its terminal; throws std::runtime_error with the simulator's complaint
    // when it does not start.
    explicit RepeaterSim(const std::string& configJson);
    // Stops the simulator, reaps it and removes its files.
    ~RepeaterSim();
    RepeaterSim(const RepeaterSim&) = delete;
    RepeaterSim& operator=(const RepeaterSim&) = delete;

    const std::string& PortPath() const { return portPath_; }
    // Points X571M_SERIAL_PORT, through which the program finds "COM1", at the simulator.
    void UseAsSerialPort() const;

    // Every line of the simulator's log, in order ("rx :...", "tx :...", "fault ...", ...).
    std::vector<std::string> LogLines() const;
    // The record texts it received, and the texts it sent, in order.
    std::vector<std::string> Received() const;
    std::vector<std::string> Sent() const;
    // Adds a fault while the simulator runs (one fault entry of the configuration, as
    // JSON): its `after` counts the matching records from the moment it arrives.
    void Arm(const std::string& faultJson) const { peer_->SendLine(faultJson); }
    // Forgets the log so far; later lines are appended to an empty log.
    void ClearLog() const;

    pid_t Pid() const { return peer_->Pid(); }

private:
    std::vector<std::string> LinesAfter(const std::string& prefix) const;

    std::filesystem::path folder_;
    std::unique_ptr<PeerProcess> peer_;
    std::string portPath_;
};

}  // namespace Dravenco::Testing
