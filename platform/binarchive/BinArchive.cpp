/*
 * Turns numbers, byte blocks and strings into the byte stream of the older files and back,
 * building each number byte by byte so that the host's byte order plays no part. All writing ends
 * in Little or Raw, which append to one buffer and then check its limit. All reading passes
 * through Little or Raw as well, which check what is left before they move the one shared
 * position. The stream carries no field names or types, so values have to be read in the order and
 * with the sizes they were written.
 */
#include "platform/binarchive/BinArchive.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "core/StorableText.h"
#include "core/StoredBytes.h"
#include "core/TextConvert.h"

namespace Dravenco {
namespace {

// A length byte of 0xFF announces a 16-bit length, and that one of 0xFFFF a
// 32-bit length; the 16-bit value 0xFFFE after the first 0xFF is the tag of
// UTF-16 text, followed by the length again.
constexpr unsigned kLongerLength = 0xFF;
constexpr unsigned kUnicodeTag = 0xFFFE;
constexpr unsigned kLongestLength = 0xFFFF;
// As a 32-bit length this announces a still longer one. String writes at most 0xFFFFFFFE units and
// so never produces it.
constexpr uint32_t kBeyond32Bits = 0xFFFFFFFF;
// The stretch of a string decoded before the bytes behind it give their memory back.
constexpr size_t kStringPiece = size_t{1} << 20;

// Windows-1252 from 0x80 to 0x9F; the other bytes are the characters of the same code.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

// One byte gives one wide character, so the reserve is exact. Byte 0x80 goes through the table and
// becomes 0x20AC; byte 0xE9 stays 0xE9.
std::wstring Cp1252ToWide(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        wide += static_cast<wchar_t>(byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte);
    }
    return wide;
}

std::string WideToCp1252(std::wstring_view text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t c : text) {
        char byte = '?';
        // wchar_t may be signed, hence the test against 0. Codes 0x80 to 0x9F are left to the
        // table: 0x0081 is found there and stays 0x81, while 0x0080 is not and becomes '?'.
        if ((c >= 0 && c < 0x80) || (c >= 0xA0 && c <= 0xFF)) {
            byte = static_cast<char>(c);
        } else {
            for (size_t i = 0; i < kHighControls.size(); ++i)
                if (static_cast<wchar_t>(kHighControls[i]) == c) byte = static_cast<char>(0x80 + i);
        }
        narrow += byte;
    }
    return narrow;
}

// Runs after the append, so the bytes over the limit are already in the buffer when it throws. A
// size equal to the limit passes.
void BinWriter::CheckLimit() const {
    if (bytes_.size() > limit_) throw StoredFileTooLarge(limit_);
}

// The lowest byte goes first: 0x1234 in two bytes becomes 34 12. Bits above `size` bytes are
// dropped.
void BinWriter::Little(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    CheckLimit();
}

void BinWriter::Int32(int32_t value) { Little(static_cast<uint32_t>(value), 4); }
void BinWriter::UInt32(uint32_t value) { Little(value, 4); }
void BinWriter::Bool(bool value) { Little(value ? 1 : 0, 1); }
void BinWriter::Float(float value) { Little(std::bit_cast<uint32_t>(value), 4); }
void BinWriter::Colour(uint32_t colorref) { Little(colorref, 4); }
void BinWriter::Raw(std::string_view bytes) {
    bytes_ += bytes;
    CheckLimit();
}

void BinWriter::Time(time_t value) {
    constexpr time_t lowest = std::numeric_limits<int32_t>::min();
    constexpr time_t highest = std::numeric_limits<int32_t>::max();
    Int32(static_cast<int32_t>(value < lowest ? lowest : value > highest ? highest : value));
}

// The length counts UTF-16 units, so a surrogate pair counts as two. Three units begin with FF FE
// FF 03, 300 units with FF FE FF FF 2C 01, and 70000 units with FF FE FF FF FF FF 70 11 01 00.
void BinWriter::String(std::wstring_view text) {
    const std::u16string units = WideToUtf16(text);
    const size_t length = units.size();
    if (length > kBeyond32Bits - 1) throw std::length_error("A text too long for the archive");
    Little(kLongerLength, 1);
    Little(kUnicodeTag, 2);
    if (length < kLongerLength) {
        Little(length, 1);
    } else if (length < kUnicodeTag) {
        Little(kLongerLength, 1);
        Little(length, 2);
    } else {
        // A length of exactly 0xFFFE comes here too, because StringLength takes a 16-bit value
        // from 0xFFFE up as the sign that four more bytes hold the length.
        Little(kLongerLength, 1);
        Little(kLongestLength, 2);
        Little(length, 4);
    }
    for (char16_t unit : units) Little(unit, 2);
}

uint64_t BinReader::Little(int size) {
    // Checked before at_ moves, so a failed read leaves the position where it was.
    if (Left() < static_cast<size_t>(size)) throw ArchiveEnd();
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= uint64_t{static_cast<unsigned char>(bytes_[at_ + i])} << (8 * i);
    at_ += size;
    return value;
}

int32_t BinReader::Int32() { return static_cast<int32_t>(static_cast<uint32_t>(Little(4))); }
uint32_t BinReader::UInt32() { return static_cast<uint32_t>(Little(4)); }
bool BinReader::Bool() { return Little(1) != 0; }
float BinReader::Float() { return std::bit_cast<float>(static_cast<uint32_t>(Little(4))); }
// Goes through the signed 32-bit form, so a time before 1970 comes back negative.
time_t BinReader::Time() { return Int32(); }
uint32_t BinReader::Colour() { return UInt32(); }

std::string_view BinReader::Raw(size_t size) {
    if (Left() < size) throw ArchiveEnd();
    const std::string_view taken = bytes_.substr(at_, size);
    at_ += size;
    return taken;
}

// Returns units, not bytes, and leaves the position on the first unit. The byte 05 means five
// 8-bit characters, FF 2C 01 means 300 of them, and FF FE FF 05 sets `wide` and means five UTF-16
// units.
size_t BinReader::StringLength(bool& wide) {
    wide = false;
    uint64_t length = Little(1);
    if (length < kLongerLength) return length;
    length = Little(2);
    if (length == kUnicodeTag) {
        wide = true;
        length = Little(1);
        if (length < kLongerLength) return length;
        length = Little(2);
    }
    if (length < kUnicodeTag) return length;
    length = Little(4);
    // A 64-bit length follows the largest 32-bit one: no file holds that much.
    if (length == kBeyond32Bits) throw ArchiveEnd();
    return length;
}

BinReader::BinReader(StoredBytes& bytes) : BinReader(bytes.View()) { stored_ = &bytes; }

// Decoded a piece at a time into a text made at its size once, each piece's
// bytes given back once decoded: a string of any length is never held twice.
std::wstring BinReader::String() {
    bool wide = false;
    const size_t length = StringLength(wide);
    const size_t unitBytes = wide ? 2 : 1;
    // Dividing what is left, rather than multiplying the length, cannot overflow. Testing before
    // the reserve keeps a damaged length from asking for memory that the archive could never fill.
    if (length > Left() / unitBytes) throw ArchiveEnd();
    std::wstring text;
    text.reserve(length);
    for (size_t done = 0; done < length;) {
        size_t count = std::min(length - done, kStringPiece);
        const std::string_view bytes = Raw(count * unitBytes);
        if (!wide) {
            text += Cp1252ToWide(bytes);
        } else {
            std::u16string units(count, u'\0');
            for (size_t i = 0; i < count; ++i)
                units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                                 static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
            // A pair of surrogates is never cut in two.
            if (done + count < length && count > 1 && units.back() >= 0xD800 && units.back() <= 0xDBFF) {
                // The high surrogate goes back to the archive and leads the next piece, where its
                // partner follows. The test for count > 1 keeps at least one unit in each round,
                // so the loop always advances.
                units.pop_back();
                --count;
                at_ -= 2;
            }
            text += Utf16ToWide(units);
        }
        done += count;
        // Comes after the conversion because `bytes` points into the stored memory. Waiting for a
        // full piece of progress spares a release after each short string.
        if (stored_ && at_ >= stored_->Released() + kStringPiece) stored_->ReleaseBefore(at_);
    }
    return text;
}

std::wstring BinReader::Text() { return StorableText(String()); }

void WriteBytes(BinWriter& archive, const VUC& bytes) {
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("A byte block too long for the archive");
    archive.UInt32(static_cast<uint32_t>(bytes.size()));
    archive.Raw(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Raw refuses a count past the end before the vector is touched, so `bytes` keeps its old contents
// when ArchiveEnd is thrown.
void ReadBytes(BinReader& archive, VUC& bytes) {
    const uint32_t count = archive.UInt32();
    const std::string_view taken = archive.Raw(count);
    bytes.assign(taken.begin(), taken.end());
}

BinWriter& operator<<(BinWriter& archive, const std::wstring& text) {
    archive.String(text);
    return archive;
}

BinReader& operator>>(BinReader& archive, std::wstring& text) {
    text = archive.String();
    return archive;
}

// Narrow text goes out as tagged UTF-16 like wide text; the untagged 8-bit form is read but not
// written here.
BinWriter& operator<<(BinWriter& archive, const std::string& text) { return archive << Cp1252ToWide(text); }

BinReader& operator>>(BinReader& archive, std::string& text) {
    text = WideToCp1252(archive.String());
    return archive;
}

}  // namespace Dravenco
