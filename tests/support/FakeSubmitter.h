#pragma once
// A stand-in for the mail submission program: a shell script in a test's folder
// that records its arguments, then does what the test asks (by default it
// records its standard input and ends with status 0).
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace Dravenco::Testing {

class FakeSubmitter {
public:
    explicit FakeSubmitter(const TempFolder& folder, const std::string& behaviour = "cat > input")
        : folder_(folder.Path() / "submitter") {
        std::filesystem::create_directories(folder_);
        program_ = folder.Write("submitter/sendmail", "#!/bin/sh\ncd '" + folder_.string() +
                                                          "' || exit 99\nprintf '%s\\0' \"$@\" > arguments\n" +
                                                          behaviour + "\n");
        std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
    }

    const std::filesystem::path& Program() const { return program_; }
    bool Ran() const { return std::filesystem::exists(folder_ / "arguments"); }
    // The arguments after the program's own name.
    std::vector<std::string> Arguments() const {
        std::vector<std::string> arguments;
        const std::string recorded = TempFolder::Read(folder_ / "arguments");
        for (size_t start = 0; start < recorded.size();) {
            const size_t end = recorded.find('\0', start);
            arguments.push_back(recorded.substr(start, end - start));
            start = end + 1;
        }
        return arguments;
    }
    std::string Input() const { return TempFolder::Read(folder_ / "input"); }

private:
    std::filesystem::path folder_;
    std::filesystem::path program_;
};

}  // namespace Dravenco::Testing
