#pragma once
// One hexadecimal record in the form of an Intel HEX line: the unit of every
// exchange with the repeater. ":LLAAAATT<data>CC", upper case, no line end.
#include <istream>
#include <string>

#include "core/Bytes.h"

namespace IntelHex {

using Dravenco::VUC;

// The field at fault: 1 length, 2 address, 3 type, 4 data, 5 checksum, 6 stream
// already failed or a record outside an image.
struct BadHexRec {
    int code;
};

class HexRec {
public:
    // Throws BadHexRec 1, 2 or 3, checked in that order.
    HexRec(int length, int address, int type, const VUC& data);

    bool IsValid() const { return valid_; }
    int Length() const { return length_; }
    int Address() const { return address_; }
    int Type() const { return type_; }
    const std::string& Text() const { return text_; }
    const VUC& Data() const { return data_; }
    unsigned char Byte(int i) const { return data_.at(static_cast<std::size_t>(i)); }

private:
    HexRec() = default;
    // The one parse behind ReadHexRec and TryReadHexRec.
    static HexRec Parse(std::istream& stream, bool throwOnFault);
    friend HexRec EmptyHexRec();
    friend HexRec ReadHexRec(std::istream& stream);
    friend HexRec TryReadHexRec(std::istream& stream);

    bool valid_ = false;
    int length_ = 0;
    int address_ = 0;
    int type_ = 0;
    std::string text_;
    VUC data_;
};

// Invalid, all fields 0, no text, no data: what a failed transfer step returns.
HexRec EmptyHexRec();
// The end-of-file record ":00000001FF".
extern const HexRec EndHexRec;

// Parses one record, skipping white space between characters. A first
// character other than ':' gives an invalid record; a bad field throws BadHexRec.
HexRec ReadHexRec(std::istream& stream);
// The same without throwing: a fault leaves the record invalid, as far as it was read.
HexRec TryReadHexRec(std::istream& stream);
HexRec ParseHexRecText(const std::string& text);

// Throws BadHexRec 6 on a stream already failed; sets its fail state when
// no record was there.
std::istream& operator>>(std::istream& stream, HexRec& record);

}  // namespace IntelHex
