#pragma once
// The little-endian archive of the older document files: fixed-size numbers,
// byte blocks and the length-prefixed strings, written into memory and read
// from memory. Reading never goes past the end: a record cut short throws
// ArchiveEnd before anything is taken from it.
#include <cstdint>
#include <ctime>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/Bytes.h"

namespace Dravenco {
class StoredBytes;
}

namespace Dravenco {

// The archive ended inside a record.
class ArchiveEnd : public std::runtime_error {
public:
    ArchiveEnd() : std::runtime_error("Unexpected end of file in the archive") {}
};

class BinWriter {
public:
    // Past `limit` bytes, a write throws StoredFileTooLarge.
    explicit BinWriter(std::uintmax_t limit = std::numeric_limits<std::uintmax_t>::max()) : limit_(limit) {}

    void Int32(int32_t value);
    void UInt32(uint32_t value);
    void Bool(bool value);
    void Float(float value);
    // Seconds since 1970 in four bytes: a time outside their range is written
    // as the nearest one they hold, never wrapped.
    void Time(time_t value);
    void Colour(uint32_t colorref);
    void Raw(std::string_view bytes);
    // Always with the Unicode tag, the characters as UTF-16LE.
    void String(std::wstring_view text);

    const std::string& Bytes() const { return bytes_; }

private:
    void Little(uint64_t value, int size);
    void CheckLimit() const;
    std::string bytes_;
    std::uintmax_t limit_;
};

class BinReader {
public:
    // The bytes must outlive the reader.
    explicit BinReader(std::string_view bytes) : bytes_(bytes) {}
    // A file's bytes, whose memory goes back as the reading passes them.
    explicit BinReader(StoredBytes& bytes);
    // A temporary text would be gone before the first read.
    explicit BinReader(std::string&& bytes) = delete;

    int32_t Int32();
    uint32_t UInt32();
    bool Bool();  // any byte but 0 is true
    float Float();
    time_t Time();
    uint32_t Colour();
    std::string_view Raw(size_t size);
    // Tagged strings are UTF-16LE; untagged ones 8-bit Windows-1252.
    std::wstring String();
    // A stored text (a name, a label, a format): the string without the
    // characters a stored text cannot hold (core/StorableText.h). Codes and
    // stored passwords are read whole with String().
    std::wstring Text();

    size_t Left() const { return bytes_.size() - at_; }

private:
    uint64_t Little(int size);
    size_t StringLength(bool& wide);
    std::string_view bytes_;
    StoredBytes* stored_ = nullptr;
    size_t at_ = 0;
};

// The 8-bit code page of the files' untagged strings, both ways; a character
// it does not hold becomes '?'.
std::wstring Cp1252ToWide(std::string_view text);
std::string WideToCp1252(std::wstring_view text);

// A byte vector as a 4-byte count followed by its bytes.
void WriteBytes(BinWriter& archive, const VUC& bytes);
void ReadBytes(BinReader& archive, VUC& bytes);

BinWriter& operator<<(BinWriter& archive, const std::wstring& text);
BinReader& operator>>(BinReader& archive, std::wstring& text);
// Narrow text is taken to be, and given back in, the 8-bit code page.
BinWriter& operator<<(BinWriter& archive, const std::string& text);
BinReader& operator>>(BinReader& archive, std::string& text);

}  // namespace Dravenco
