#include "platform/sheet/XlsRead.h"

#include <signal.h>
#include <string.h>
#include <sys/wait.h>

#include <cstdlib>
#include <system_error>

#include "core/AppState.h"
#include "core/FileHelpers.h"
#include "core/Utf8WStreamBuf.h"
#include "platform/process/CapturedRun.h"
#include "platform/sheet/XlsAnswer.h"

namespace Dravenco {
namespace {

// The largest sheets of the format read in a few seconds and answer in a few
// tens of megabytes; a reader well beyond both is stuck or broken.
constexpr CaptureLimits ReaderLimits{std::chrono::seconds(60), size_t(256) << 20};

std::string Unreadable(const std::filesystem::path& file, const std::string& reason) {
    return "The workbook \"" + file.string() + "\" cannot be read: " + reason;
}

// What went wrong with a reader that did not answer in form, or nothing.
std::string ReaderFault(const CapturedRun& run) {
    switch (run.cut) {
    case CapturedRun::Cut::TimedOut: return "its reader took more than a minute and was stopped";
    case CapturedRun::Cut::TooLong: return "its reader's answer grew beyond 256 MiB and the reader was stopped";
    case CapturedRun::Cut::None: break;
    }
    // The kernel kills a reader that takes more memory than the machine has: no sign of damage.
    if (WIFSIGNALED(run.waitStatus) && WTERMSIG(run.waitStatus) == SIGKILL)
        return "its reader was killed (signal 9): the machine may lack the memory the workbook needs";
    if (WIFSIGNALED(run.waitStatus))
        return "the workbook is damaged: its reader crashed (signal " + std::to_string(WTERMSIG(run.waitStatus)) +
               ", " + sigdescr_np(WTERMSIG(run.waitStatus)) + ")";
    const int status = WEXITSTATUS(run.waitStatus);
    if (status != 0 && status != XlsRefusedStatus)
        return "the workbook is damaged: its reader failed with exit status " + std::to_string(status);
    return "";
}

}  // namespace

std::filesystem::path XlsReaderProgram() {
    if (const char* chosen = std::getenv(XlsReaderVariable); chosen && *chosen) return chosen;
    return WidePath(GetProgramFolder()) / "x571m-xlsread";
}

std::vector<XlsSheet> ReadXlsWorkbook(const std::filesystem::path& file) {
    // The reader would wait at the opening of a FIFO until its time ran out.
    if (const int error = RegularFileError(file); error != 0)
        throw XlsError(Unreadable(file, WideToUtf8(FileErrorText(error))));
    const std::filesystem::path program = XlsReaderProgram();
    CapturedRun run;
    try {
        run = RunCapturingOutput({program.string(), file.string()}, ReaderLimits);
    } catch (const std::system_error& e) {
        throw XlsError(Unreadable(file, "its reader \"" + program.string() + "\" cannot be started (" +
                                            e.code().message() + ")"));
    }
    if (const std::string fault = ReaderFault(run); !fault.empty()) throw XlsError(Unreadable(file, fault));
    XlsAnswer answer;
    try {
        answer = ParseXlsAnswer(run.output);
    } catch (const std::runtime_error& e) {
        throw XlsError(Unreadable(file, std::string("its reader gave a ") + e.what()));
    }
    const bool refused = WEXITSTATUS(run.waitStatus) == XlsRefusedStatus;
    if (refused != answer.refusal.has_value())
        throw XlsError(Unreadable(file, "its reader's exit status does not match its answer"));
    if (answer.refusal) throw XlsError(Unreadable(file, *answer.refusal));
    return std::move(answer.sheets);
}

}  // namespace Dravenco
