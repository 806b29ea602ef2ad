#pragma once
// The LibreOffice instances still running that this test program started
// (other programs may run theirs meanwhile).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Dravenco::Testing {

inline int OurInstances() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "stat");
        std::string pid, name, state;
        pid_t parent = 0;
        if (in >> pid >> name >> state >> parent && parent == getpid() && name == "(soffice.bin)") ++count;
    }
    return count;
}

}  // namespace Dravenco::Testing
