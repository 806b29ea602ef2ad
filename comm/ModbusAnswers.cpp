/*
 * Checks a Modbus answer against its request and hands out the data it carries. ADU2PDU takes the
 * slave address off a frame, CheckAnyPDU picks the check by the request's function code, and
 * ExtractItem takes one coil or register from data that was read. A check returns the code of the
 * first mismatch and writes to p only on success or for an exception answer. A request of the
 * wrong size throws instead, since that is the caller's error and not the slave's.
 */
#include "comm/ModbusAnswers.h"

#include <stdexcept>
#include <string>

#include "comm/ModbusRequests.h"

namespace MB {
namespace {

constexpr std::size_t maxFrameBytes = 254;
constexpr unsigned char exceptionBit = 0x80;

void RequireRequestSize(bool sizeIsRight, const char* check) {
    if (!sizeIsRight)
        throw std::range_error(std::string("Wrong req.size() in DV::MB::") + check +
                               "(const vuc_t& req,const vuc_t& ans,vuc_t* p)");
}

// A null p asks for the verdict alone.
void Deliver(vuc_t* p, vuc_t::const_iterator from, vuc_t::const_iterator to) {
    if (p) p->assign(from, to);
}

// The steps every check begins with: a usable length, then the exception bit before the
// function code, because an exception answer carries the function code with that bit set.
int CheckHead(const vuc_t& req, const vuc_t& ans, vuc_t* p) {
    // Two bytes are the least that every later step reads: the function code, then an exception
    // code or a byte count. The callers have checked the request size by now, so req[0] exists.
    if (ans.size() < 2) return pduTooShort;
    if (ans[0] & exceptionBit) {
        // The answer 83 02 to a request with function 3 delivers the single byte 02.
        Deliver(p, ans.begin() + 1, ans.begin() + 2);
        return pduException;
    }
    if (ans[0] != req[0]) return pduWrongFunction;
    return pduOk;
}

int CheckRead(const vuc_t& req, const vuc_t& ans, vuc_t* p, const char* check, int (*dataBytes)(int)) {
    RequireRequestSize(req.size() == 5, check);
    if (const int head = CheckHead(req, ans, p); head != pduOk) return head;
    const int byteCount = ans[1];
    // The announced byte count must fit the request before it is held against the real length. For
    // two registers the answer is 03 04 and four data bytes: 4 + 2 = 6 bytes in all.
    if (byteCount != dataBytes(GetU16BE(req, 3))) return pduWrongByteCount;
    if (static_cast<std::size_t>(byteCount) + 2 != ans.size()) return pduWrongLength;
    Deliver(p, ans.begin() + 2, ans.end());
    return pduOk;
}

int CheckWriteMultiple(const vuc_t& req, const vuc_t& ans, vuc_t* p, const char* check) {
    RequireRequestSize(req.size() >= 6, check);
    if (const int head = CheckHead(req, ans, p); head != pduOk) return head;
    // The answer repeats only the function code, address and count of the request, and the last
    // two are delivered as four bytes.
    if (ans.size() != 5) return pduWrongLength;
    if (GetU16BE(ans, 1) != GetU16BE(req, 1)) return pduWrongAddress;
    if (GetU16BE(ans, 3) != GetU16BE(req, 3)) return pduWrongCount;
    Deliver(p, ans.begin() + 1, ans.begin() + 5);
    return pduOk;
}

}  // namespace

int ADU2PDU(int slave, const vuc_t& frame, vuc_t& pdu) {
    if (frame.empty()) return aduEmpty;
    if (frame.size() > maxFrameBytes) return aduTooLong;
    if (frame[0] != SlaveAdd(slave)) return aduWrongSlave;
    // Everything after the address becomes the PDU, so a checksum has to be gone from the frame
    // before this call; the length checks would count it as data.
    pdu.assign(frame.begin() + 1, frame.end());
    return aduOk;
}

int PDURxCoil2Data(const vuc_t& req, const vuc_t& ans, vuc_t* p) {
    return CheckRead(req, ans, p, "PDURxCoil2Data", BitBytes);
}
int PDURxDInp2Data(const vuc_t& req, const vuc_t& ans, vuc_t* p) {
    return CheckRead(req, ans, p, "PDURxDInp2Data", BitBytes);
}
int PDURxHldR2Data(const vuc_t& req, const vuc_t& ans, vuc_t* p) {
    return CheckRead(req, ans, p, "PDURxHldR2Data", RegBytes);
}
int PDURxInpR2Data(const vuc_t& req, const vuc_t& ans, vuc_t* p) {
    return CheckRead(req, ans, p, "PDURxInpR2Data", RegBytes);
}
int PDUTxCoil2Data(const vuc_t& req, const vuc_t& ans, vuc_t* p) {
    return CheckWriteMultiple(req, ans, p, "PDUTxCoil2Data");
}
int PDUTxHldR2Data(const vuc_t& req, const vuc_t& ans, vuc_t* p) {
    return CheckWriteMultiple(req, ans, p, "PDUTxHldR2Data");
}

int PDUTxHdR12Data(const vuc_t& req, const vuc_t& ans, vuc_t* p) {
    RequireRequestSize(req.size() == 5, "PDUTxHdR12Data");
    if (const int head = CheckHead(req, ans, p); head != pduOk) return head;
    if (ans.size() != 5) return pduWrongLength;
    if (GetU16BE(ans, 1) != GetU16BE(req, 1)) return pduWrongAddress;
    if (GetU16BE(ans, 3) != GetU16BE(req, 3)) return pduWrongValue;
    // Only the written value is delivered here, without the address that the multiple writes hand
    // out too.
    Deliver(p, ans.begin() + 3, ans.begin() + 5);
    return pduOk;
}

PDUCheck PDUDecoderByCode(int function) {
    switch (function) {
        case 1: return PDURxCoil2Data;
        case 2: return PDURxDInp2Data;
        case 3: return PDURxHldR2Data;
        case 4: return PDURxInpR2Data;
        case 6: return PDUTxHdR12Data;
        case 15: return PDUTxCoil2Data;
        case 16: return PDUTxHldR2Data;
        default: return nullptr;
    }
}

int CheckAnyPDU(const vuc_t& req, const vuc_t& ans, vuc_t* p) {
    // An empty request has no function code, so no check either.
    const PDUCheck check = req.empty() ? nullptr : PDUDecoderByCode(req[0]);
    // A function without a check gives pduOk and leaves p as it was, so pduOk alone does not mean
    // that data was delivered.
    return check ? check(req, ans, p) : pduOk;
}

vuc_t ExtractItem(const vuc_t& data, int j, bool bit) {
    // Computed as long long because 2 * j + 1 could overflow an int. Register 3 ends at byte 7,
    // and coil 10 lies in byte 1 as bit 2, counted from the lowest. A j of -1 divides to byte 0,
    // hence the separate test for negative items.
    const long long lastByte = bit ? j / 8 : 2LL * j + 1;
    if (j < 0 || lastByte >= static_cast<long long>(data.size()))
        throw std::out_of_range("Wrong item in DV::MB::ExtractItem(const vuc_t& data,int j,bool bit)");
    if (bit) return {static_cast<unsigned char>((data[j / 8] >> (j % 8)) & 1)};
    return {data[2 * j], data[2 * j + 1]};
}

}  // namespace MB
