/*
 * Reads a file into page-aligned anonymous memory that can be handed back piece by piece. The
 * reader opens and measures the file, maps room for that size, fills it and checks that the file
 * still ends where it was measured; a file reporting size zero is gathered block by block instead.
 * The object owns its mapping alone: moves empty the source, and the destructor unmaps what is
 * left.
 */
#include "core/StoredBytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "core/Dictionary.h"
#include "core/FileHelpers.h"
#include "core/Tokens.h"

namespace Dravenco {
namespace {

size_t PageSize() {
    static const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
};

}  // namespace

// The shift turns bytes into whole megabytes: 128 << 20 is shown as 128.
StoredFileTooLarge::StoredFileTooLarge(std::uintmax_t limit)
    : std::runtime_error("the file would be larger than " + std::to_string(limit >> 20) +
                         " MB, more than the program opens again: nothing was written") {}

StoredBytes::StoredBytes(std::string_view bytes) {
    Allocate(bytes.size());
    if (!bytes.empty()) std::memcpy(data_, bytes.data(), bytes.size());
    size_ = bytes.size();
}

StoredBytes::StoredBytes(StoredBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)),
      released_(std::exchange(other.released_, 0)) {}

StoredBytes& StoredBytes::operator=(StoredBytes&& other) noexcept {
    if (this != &other) {
        // Takes over the present mapping and unmaps it at the end of the block, after the new one
        // is in place.
        StoredBytes old(std::move(*this));
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
        released_ = std::exchange(other.released_, 0);
    }
    return *this;
}

StoredBytes::~StoredBytes() {
    // Zero for an empty or moved-from object, which has nothing to unmap.
    if (mapped_ != 0) ::munmap(data_, mapped_);
}

void StoredBytes::Allocate(size_t size) {
    // Leaves this object empty before anything can fail: a size of zero or a bad_alloc ends with
    // no data, and the old mapping is freed on return. The size stays 0 until the caller sets it.
    StoredBytes old(std::move(*this));
    if (size == 0) return;
    // Rounded up to whole pages: with pages of 4096 bytes, 5000 becomes 8192.
    const size_t length = (size + PageSize() - 1) / PageSize() * PageSize();
    void* memory = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<char*>(memory);
    mapped_ = length;
}

void StoredBytes::ReleaseBefore(size_t offset) {
    // Rounded down, so the page holding `offset` stays readable: with 4096-byte pages, offset 5000
    // releases only the first 4096 bytes. The clamp keeps an offset past the end inside the data.
    const size_t end = std::min(offset, size_) / PageSize() * PageSize();
    // Pages already released are not released again, and a smaller offset than before does
    // nothing.
    if (end <= released_) return;
    // Only a hint to the system: memory it keeps is no fault.
    ::madvise(data_ + released_, end - released_, MADV_DONTNEED);
    released_ = end;
}

namespace {

bool ReadUnsizedFile(int fd, StoredBytes& bytes, std::wstring& error, std::uintmax_t limit) {
    std::string read;
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = FileErrorText(errno);
            return false;
        }
        if (n == 0) break;
        read.append(block, static_cast<size_t>(n));
        // Tested after each block, since no size is known beforehand; the string passes the limit
        // by one block at most.
        if (read.size() > limit) {
            error = OwnText(CTW_File_too_large, {std::to_wstring(limit >> 20)});
            return false;
        }
    }
    if (read.empty()) {
        error = OwnText(CTW_File_empty);
        return false;
    }
    try {
        // The string and its copy exist together for this moment, and the copy can run out of
        // memory by itself.
        bytes = StoredBytes(read);
    } catch (const std::bad_alloc&) {
        error = OutOfMemoryText(read.size());
        return false;
    }
    return true;
}

}  // namespace

bool ReadStoredFile(const std::wstring& path, StoredBytes& bytes, std::wstring& error, std::uintmax_t limit) {
    const int fd = OpenRegularFile(WidePath(path), O_RDONLY);
    if (fd < 0) {
        error = FileErrorText(errno);
        return false;
    }
    // Closes the descriptor on every return below, including those of the unsized read.
    const FdCloser closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        error = FileErrorText(errno);
        return false;
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    if (size > limit) {
        error = OwnText(CTW_File_too_large, {std::to_wstring(limit >> 20)});
        return false;
    }
    // The system's own files (under /proc and /sys) tell no size: they are
    // read to their end, up to the same limit.
    if (size == 0) return ReadUnsizedFile(fd, bytes, error, limit);
    try {
        bytes.Allocate(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        error = OutOfMemoryText(size);
        return false;
    }
    size_t read = 0;
    while (read < size) {
        const ssize_t n = ::read(fd, bytes.data_ + read, static_cast<size_t>(size) - read);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = FileErrorText(errno);
            bytes = StoredBytes();
            return false;
        }
        // The file ended early; the comparison with the measured size below refuses it.
        if (n == 0) break;
        read += static_cast<size_t>(n);
    }
    char beyond = 0;
    ssize_t more = 0;
    // One byte is asked for past the measured size: getting it means the file grew, and a read
    // error counts as a change as well.
    do more = ::read(fd, &beyond, 1);
    while (more < 0 && errno == EINTR);
    // Whatever the file holds now, it is not what it held when it was measured.
    if (read != size || more != 0) {
        error = OwnText(CTW_File_changed_while_read);
        bytes = StoredBytes();
        return false;
    }
    // Set last, so the view stays empty until the whole file is in.
    bytes.size_ = read;
    return true;
}

std::wstring OutOfMemoryText(std::uintmax_t fileBytes) {
    return L"not enough memory to read the file of " + std::to_wstring(fileBytes) + L" bytes";
}

}  // namespace Dravenco
