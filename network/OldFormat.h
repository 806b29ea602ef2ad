#pragma once
// The networks as the older document files hold them, in the forms of their
// versions 15 to 26. Storing writes the form of the version asked; loading
// with `load` true puts what it reads into the objects, and with `load`
// false reads the part and drops it (the older forms a newer file carries
// before its own). A part of a version this program does not handle throws
// OldFormatRefused, and a count or address that no such file holds throws it
// too, before anything is allocated from it.
#include <stdexcept>

namespace Dravenco {

class BinReader;
class BinWriter;
class InsMBNet;
class InstrNet;
class MBNd;
class Node;
struct NetOpt;

// Its text is the message the user sees, when loading and when storing.
class OldFormatRefused : public std::runtime_error {
public:
    OldFormatRefused() : std::runtime_error("Invalid file format while loading dvi document") {}
};

inline constexpr int kOldFormatOldest = 15;
inline constexpr int kOldFormatNewest = 26;
// The first version whose files hold the network's nodes.
inline constexpr int kOldFormatFirstNodes = 22;

// The options O(version), then the network M(version).
void Serialize(NetOpt& options, InstrNet& net, BinWriter& archive, int version);
void Serialize(NetOpt& options, InstrNet& net, BinReader& archive, int version, bool load);

// Storing repairs the copy links first.
void Serialize(InstrNet& net, BinWriter& archive, int version);
void Serialize(InstrNet& net, BinReader& archive, int version, bool load);
void Serialize(InsMBNet& net, BinWriter& archive, int version);
void Serialize(InsMBNet& net, BinReader& archive, int version, bool load);

// The body of one node: its status-view entries and its option chain (and,
// from version 26, its Modbus instruments).
void Serialize(Node& node, BinWriter& archive, int version);
void Serialize(Node& node, BinReader& archive, int version, bool load);
void Serialize(MBNd& node, BinWriter& archive, int version);
void Serialize(MBNd& node, BinReader& archive, int version, bool load);

}  // namespace Dravenco
