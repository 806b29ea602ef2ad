#pragma once
// The errors of the catalogue tables: empty records thrown by value. None
// derives from std::exception; during start-up the loader's catch-all turns
// each into its message, afterwards they reach the caller's general handler.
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
struct InstrBadRef : InstrError {};
struct AlError {};
struct AlBadRef : AlError {};
struct InsMBError {};
struct InsMBBadRef : InsMBError {};

}  // namespace Dravenco
