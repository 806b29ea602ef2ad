#pragma once
// Points the three process-wide logs at files of a fresh folder for the life
// of the object, so that a test can read what was logged; then back at the console.
#include <filesystem>
#include <string>

namespace Dravenco::Testing {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Everything written so far, as UTF-8.
    std::string Activity() const;
    std::string Error() const;
    std::string SerComm() const;

private:
    std::filesystem::path folder_;
};

}  // namespace Dravenco::Testing
