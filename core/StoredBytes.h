#pragma once
// The files the program saves and opens again (documents of both formats,
// settings files) are bounded: a writer refuses to pass the size its readers
// take, and a reader takes the file's bytes whole into memory of their own, which
// it gives back as it goes, so that a file and what is built from it are never
// both whole in memory.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Dravenco {

// A document of 254 nodes with 45 Modbus meters each (11,684 instruments)
// takes 126 MB; a reader refuses a larger file before reading any of it.
inline constexpr std::uintmax_t maxStoredFileBytes = std::uintmax_t{128} << 20;

// A writer's refusal, before the file is touched: the file would be larger
// than its readers take.
class StoredFileTooLarge : public std::runtime_error {
public:
    explicit StoredFileTooLarge(std::uintmax_t limit);
};

class StoredBytes {
public:
    StoredBytes() = default;
    // A copy of `bytes`, as a file holding them would be read.
    explicit StoredBytes(std::string_view bytes);
    StoredBytes(StoredBytes&& other) noexcept;
    StoredBytes& operator=(StoredBytes&& other) noexcept;
    ~StoredBytes();

    std::string_view View() const { return {data_, size_}; }
    // The whole pages before `offset` go back to the system; they read as
    // zero bytes afterwards, so only a reader that never looks back gives
    // memory back.
    void ReleaseBefore(size_t offset);
    size_t Released() const { return released_; }

private:
    friend bool ReadStoredFile(const std::wstring&, StoredBytes&, std::wstring&, std::uintmax_t);
    // Room for `size` bytes, none of them resident until written.
    void Allocate(size_t size);

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t mapped_ = 0;
    size_t released_ = 0;
};

// The whole regular file (a FIFO or a device is never opened for reading, so
// nothing waits), of at most `limit` bytes and not empty; false with the
// reason in words otherwise, nothing of a file above the limit read.
bool ReadStoredFile(const std::wstring& path, StoredBytes& bytes, std::wstring& error,
                    std::uintmax_t limit = maxStoredFileBytes);

// "not enough memory to read ...": the words of a load that ran out of memory.
std::wstring OutOfMemoryText(std::uintmax_t fileBytes);

}  // namespace Dravenco
