/*
 * Writes the plant configuration to a temporary folder, runs the simulator on it as a PeerProcess
 * and takes the ready line as the path of the port. The simulator's log lies in the same folder
 * and is read afresh at each query, so a later call may return more lines.
 */
#include "tests/support/RepeaterSim.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace Dravenco::Testing {

RepeaterSim::RepeaterSim(const std::string& configJson) {
    std::string folderName = (std::filesystem::temp_directory_path() / "x571m-repeater-sim-XXXXXX").string();
    // mkdtemp puts the name it chose over the X's, so it needs a writable string.
    if (!mkdtemp(folderName.data())) throw std::runtime_error("RepeaterSim: cannot make a temporary folder");
    folder_ = folderName;
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // simulator starts.
    std::ofstream(folder_ / "plant.json") << configJson;

    const std::string script = X571M_SOURCE_DIR "/tools/repeater-sim/repeater_sim.py";
    try {
        peer_ = std::make_unique<PeerProcess>(
            script,
            std::vector<std::string>{(folder_ / "plant.json").string(), "--log", (folder_ / "sim.log").string(),
                                     "--until-stdin-closes"},
            folder_ / "stderr.txt");
    } catch (const std::runtime_error& error) {
        // The destructor will not run after this throw, so the folder is removed here.
        std::filesystem::remove_all(folder_);
        throw std::runtime_error(std::string("RepeaterSim: the simulator did not start: ") + error.what());
    }
    portPath_ = peer_->ReadyLine();
}

RepeaterSim::~RepeaterSim() {
    // The simulator must have ended before its folder, with the log in it, is removed.
    peer_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void RepeaterSim::UseAsSerialPort() const { setenv("X571M_SERIAL_PORT", portPath_.c_str(), 1); }

std::vector<std::string> RepeaterSim::LogLines() const {
    std::vector<std::string> lines;
    std::ifstream file(folder_ / "sim.log");
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// Keeps the lines that start with the prefix and cuts it off: "rx :01" with "rx " gives ":01".
std::vector<std::string> RepeaterSim::LinesAfter(const std::string& prefix) const {
    std::vector<std::string> texts;
    for (const auto& line : LogLines())
        if (line.starts_with(prefix)) texts.push_back(line.substr(prefix.size()));
    return texts;
}

std::vector<std::string> RepeaterSim::Received() const { return LinesAfter("rx "); }
std::vector<std::string> RepeaterSim::Sent() const { return LinesAfter("tx "); }

void RepeaterSim::ClearLog() const { std::filesystem::resize_file(folder_ / "sim.log", 0); }

}  // namespace Dravenco::Testing
