/*
 * Points the process-wide log streams at files in a folder of its own and reads those files back
 * on request. The streams are shared by the whole process, so two captures must not overlap: the
 * end of the first would send the logs to the console while the second still lives.
 */
#include "tests/support/LogCapture.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/LogStreams.h"
#include "core/RepeatedLogLines.h"

namespace Dravenco::Testing {
namespace {

std::string ReadAll(LockedWStream& stream, const std::filesystem::path& file) {
    // The file is read through a second handle, which cannot see text still in the stream's
    // buffer.
    stream << std::flush;
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

LogCapture::LogCapture() {
    static std::atomic<int> serial{0};
    folder_ = std::filesystem::temp_directory_path() /
              ("x571m-logcapture-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
    // The pid can come round again, so a folder left by an earlier process may bear this name.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    // A fresh log has no repeated line to count.
    ForgetActivityRepeats();
    if (!PointLogStreamsAtFolder(folder_)) throw std::runtime_error("LogCapture: cannot point the logs at " + folder_.string());
}

LogCapture::~LogCapture() {
    PointLogStreamsAtConsole();
    // With an error code the removal reports instead of throwing, which in a destructor would end
    // the process.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string LogCapture::Activity() const { return ReadAll(ActivityLogStream, folder_ / "DV_Activity_Log_W.txt"); }
std::string LogCapture::Error() const { return ReadAll(ErrorLogStream, folder_ / "DV_Error_Log_W.txt"); }
std::string LogCapture::SerComm() const { return ReadAll(SerCommLogStream, folder_ / "DV_Ser_Comm_Log_W.txt"); }

}  // namespace Dravenco::Testing
