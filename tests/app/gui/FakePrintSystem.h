#pragma once
// A print system of the test's own: an "lpr" first on PATH that keeps the file
// it is handed under a name of the test's (or fails with a status), or no
// print command at all; PATH and the temporary folder come back after.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/ScopedVariable.h"

namespace Dravenco::Testing {

class FakePrintSystem {
public:
    // `kept`: where the handed file goes; without it, no print command.
    FakePrintSystem(const std::filesystem::path& folder, std::optional<std::filesystem::path> kept, int status = 0)
        : bin_(MakeBin(folder, kept, status)),
          path_("PATH", kept ? (bin_.string() + ":" + std::getenv("PATH")).c_str() : bin_.c_str()),
          temporary_("TMPDIR", (folder / "spool").c_str()) {
        std::filesystem::create_directories(folder / "spool");
    }

private:
    static std::filesystem::path MakeBin(const std::filesystem::path& folder,
                                         const std::optional<std::filesystem::path>& kept, int status) {
        const auto bin = folder / "print-system";
        std::filesystem::create_directories(bin);
        std::filesystem::remove(bin / "lpr");
        if (kept) {
            std::ofstream(bin / "lpr") << "#!/bin/sh\n/bin/cp \"$1\" '" << kept->string() << "'\nexit " << status << "\n";
            std::filesystem::permissions(bin / "lpr", std::filesystem::perms::owner_all);
        }
        return bin;
    }

    std::filesystem::path bin_;
    ScopedVariable path_;
    ScopedVariable temporary_;
};

}  // namespace Dravenco::Testing
