#pragma once
// The errors of the catalogue tables, thrown by value. During start-up the
// loader's catch-all turns each into its message. Afterwards an unknown model
// code comes from outside (a document, a settings file, a script): those two
// errors say so in words, naming the code, wherever they are caught; the
// others are empty records.
#include <stdexcept>
#include <string>

namespace Dravenco {

// Groups, sub-groups, remarks, parameters, commands and Modbus parameters.
struct XMLError {};
struct ParError : XMLError {};
struct GroupError : XMLError {};
struct GroupSubError : XMLError {};
struct RemError : XMLError {};
struct ComError : XMLError {};
struct MbpError : XMLError {};

struct ParBadRef : ParError {};
struct GroupBadRef : GroupError {};
struct GroupSubBadRef : GroupSubError {};
struct RemBadRef : RemError {};
struct ComBadRef : ComError {};  // also a command abbreviation repeated in its table
struct MbpBadRef : MbpError {};

// Instrument models, their alarms and the Modbus models stand apart.
struct InstrError {};
struct InstrBadRef : InstrError, std::runtime_error {
    explicit InstrBadRef(const std::wstring& code = L"");
};
struct AlError {};
struct AlBadRef : AlError {};
struct InsMBError {};
struct InsMBBadRef : InsMBError, std::runtime_error {
    explicit InsMBBadRef(const std::wstring& code = L"");
};

}  // namespace Dravenco
