#pragma once
// A fresh folder per test case (tests run in parallel), removed afterwards,
// with the three logs pointed at it so that tests can read what was logged.
// It stands for one run of the program: when it goes, the logs go back to the
// console and the custom-tables flag is forgotten, so that the next test of
// the same process starts as a fresh run.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "core/AppState.h"
#include "core/LogStreams.h"
#include "core/Utf8WStreamBuf.h"

namespace Dravenco::Testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "x571m-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        PointLogStreamsAtFolder(path_);
    }
    ~TempFolder() {
        PointLogStreamsAtConsole();
        ForgetCustomXmlRes();
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::wstring Wide() const { return FileNameToWide(path_.native()); }
    std::wstring Wide(const std::string& name) const { return FileNameToWide((path_ / name).native()); }

    // Writes the bytes to the file below the folder, creating its folders.
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
        const auto file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // A named pipe where a file is expected: opened by a reader, it blocks until a writer comes.
    std::filesystem::path Fifo(const std::string& name) const {
        const auto file = path_ / name;
        if (mkfifo(file.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + file.string());
        return file;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::wstring ErrorLog() const { return LogText(ErrorLogStream, "DV_Error_Log_W.txt"); }
    std::wstring ActivityLog() const { return LogText(ActivityLogStream, "DV_Activity_Log_W.txt"); }

private:
    std::wstring LogText(LockedWStream& stream, const char* file) const {
        stream << std::flush;
        return Utf8ToWide(Read(path_ / file));
    }

    std::filesystem::path path_;
};

}  // namespace Dravenco::Testing
