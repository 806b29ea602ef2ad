#include "core/SafeFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <mutex>

namespace Dravenco {
namespace {

bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The process's file-creation mask. umask() both reads and sets it, so the
// kernel's own report is read where it exists, and the set-and-restore pair is
// only a fallback, kept under a lock.
mode_t CreationMask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    static std::mutex lock;
    std::lock_guard guard(lock);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// mkstemp creates 0600; the file that replaces another keeps that one's mode,
// and a new one gets what any other program would give it (0666 less the mask),
// so documents saved to a shared folder stay readable there.
mode_t ModeFor(const struct stat* existing) {
    if (existing != nullptr) return existing->st_mode & 07777;
    return 0666 & ~CreationMask();
}

// A file saved through a symbolic link is the file the link leads to: the new
// bytes replace that one, and the link stays a link, as editors save. Links to
// links are followed as the system follows them, up to its own limit.
constexpr int kMostLinksFollowed = 40;

bool FollowLinks(std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    for (int hops = 0;; ++hops) {
        std::error_code failed;
        if (!fs::is_symlink(fs::symlink_status(file, failed))) return true;
        if (hops == kMostLinksFollowed) {
            error = std::strerror(ELOOP);
            return false;
        }
        const fs::path target = fs::read_symlink(file, failed);
        if (failed) {
            error = failed.message();
            return false;
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
}

// "." + name + ".XXXXXX" in the file's folder. A name close to the folder's
// longest is cut (never inside a character) so that the temporary fits too:
// every file the folder holds can be saved back.
std::string TemporaryName(const std::filesystem::path& folder, const std::filesystem::path& file) {
    constexpr std::string_view suffix = ".XXXXXX";
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const size_t longest = limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
    std::string name = file.filename().string();
    const size_t room = longest - 1 - suffix.size();
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return (folder / ("." + name + std::string(suffix))).string();
}

}  // namespace

bool WriteFileSafely(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
    std::filesystem::path file = target;
    if (!FollowLinks(file, error)) return false;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    struct stat existing {};
    const bool exists = ::stat(file.c_str(), &existing) == 0;
    // A FIFO or a device in the file's place is never replaced by a file.
    if (exists && !S_ISREG(existing.st_mode)) {
        error = S_ISDIR(existing.st_mode) ? std::strerror(EISDIR) : "not a regular file";
        return false;
    }
    std::string temporary = TemporaryName(folder, file);
    int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = ::fchmod(descriptor, ModeFor(exists ? &existing : nullptr)) == 0 &&
                         WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const int writeError = errno;
    ::close(descriptor);
    if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = std::strerror(written ? errno : writeError);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself must survive a power cut too.
    int folderDescriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor >= 0) {
        ::fsync(folderDescriptor);
        ::close(folderDescriptor);
    }
    return true;
}

}  // namespace Dravenco
