/*
 * Builds and parses single HEX records. The public constructor checks its fields and composes the
 * text, while Parse fills a record field by field from a stream and marks it valid only once the
 * checksum holds. The throwing and non-throwing readers share that parse, and the stream operator
 * turns a missing record into a fail state.
 */
#include "comm/HexRec.h"

#include <sstream>

#include "comm/HexDigits.h"

namespace IntelHex {
namespace {

constexpr int maxLength = 16;

std::string RecordText(int length, int address, int type, const VUC& data) {
    std::string text = ":" + ToHexWidth(length, 2) + ToHexWidth(address, 4) + ToHexWidth(type, 2);
    for (unsigned char byte : data) text += ToHexWidth(byte, 2);
    return text + ToHexWidth(HexChecksum(text, 1), 2);
}

}  // namespace

HexRec::HexRec(int length, int address, int type, const VUC& data)
    : valid_(true), length_(length), address_(address), type_(type), data_(data) {
    // A negative length converts to a huge size_t and so fails the size comparison.
    if (length > maxLength || data.size() != static_cast<std::size_t>(length)) throw BadHexRec{1};
    // The last byte must fit too: 16 bytes at 0xFFF0 end at 0xFFFF and pass, at 0xFFF1 they throw.
    if (address < 0 || address > 0xFFFF || address + length - 1 > 0xFFFF) throw BadHexRec{2};
    if (type < 0 || type > 255) throw BadHexRec{3};
    text_ = RecordText(length, address, type, data);
}

HexRec EmptyHexRec() { return HexRec(); }

const HexRec EndHexRec(0, 0, 1, {});

// A fault either throws or leaves the record invalid, as far as it was read.
HexRec HexRec::Parse(std::istream& stream, bool throwOnFault) {
    HexRec record;
    // Full size up front, so the loop below can store by index; only a valid record is trimmed to
    // its length.
    record.data_.assign(maxLength, 0xFF);
    auto fault = [&](int code) {
        if (throwOnFault) throw BadHexRec{code};
        return record;
    };
    char colon = 0;
    if (!(stream >> colon) || colon != ':') return record;
    record.text_ = ":";

    int length = 0, high = 0, low = 0, type = 0, checksum = 0;
    if (!ReadHexByte(stream, record.text_, length) || length > maxLength) return fault(1);
    record.length_ = length;
    if (!ReadHexByte(stream, record.text_, high) || !ReadHexByte(stream, record.text_, low)) return fault(2);
    record.address_ = high * 256 + low;
    if (!ReadHexByte(stream, record.text_, type)) return fault(3);
    record.type_ = type;
    for (int i = 0; i < length; ++i) {
        int byte = 0;
        if (!ReadHexByte(stream, record.text_, byte)) return fault(4);
        record.data_[i] = static_cast<unsigned char>(byte);
    }
    // The sum runs over the checksum byte as well, so a good record gives 0: in ":00000001FF", 01
    // + FF = 0x100, low byte 0.
    if (!ReadHexByte(stream, record.text_, checksum) || HexChecksum(record.text_, 1) != 0) return fault(5);

    record.valid_ = true;
    record.data_.resize(length);
    return record;
}

HexRec ReadHexRec(std::istream& stream) { return HexRec::Parse(stream, true); }

HexRec TryReadHexRec(std::istream& stream) { return HexRec::Parse(stream, false); }

HexRec ParseHexRecText(const std::string& text) {
    std::istringstream stream(text);
    return TryReadHexRec(stream);
}

std::istream& operator>>(std::istream& stream, HexRec& record) {
    if (stream.fail()) throw BadHexRec{6};
    // A bad field throws before the assignment, leaving the caller's record as it was.
    record = ReadHexRec(stream);
    if (!record.IsValid()) stream.setstate(std::ios::failbit);
    return stream;
}

}  // namespace IntelHex
