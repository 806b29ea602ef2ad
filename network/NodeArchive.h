#pragma once
// The document file's form of the networks: the network options with the
// network, each node with its display options, options, state and Modbus
// sub-network. Loading trusts nothing: addresses, counts and vector sizes are
// checked against the model before anything is built from them.
#include <memory>
#include <string>

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/version.hpp>

#include "network/DocIArchive.h"
#include "network/DocOArchive.h"
#include "network/NetOpt.h"

namespace Dravenco {

// The reserved element "AnySer" of the stored classes: written empty, its
// text dropped when read.
template <class Archive>
void AnySerIgnored(Archive& ar) {
    std::wstring reserved;
    ar& boost::serialization::make_nvp("AnySer", reserved);
}

class InstrNet;
class Node;
class MBNd;

// The network options and the network as one archived object. Saving refers
// to the live network; loading builds a new one, which the caller puts in
// place once the whole file has been read.
struct NetOptForm {
    NetOpt options;
    InstrNet* saved = nullptr;
    std::unique_ptr<InstrNet> loaded;

    NetOptForm();
    ~NetOptForm();
};

void serialize(DocOArchive& archive, NetOptForm& form, unsigned version);
void serialize(DocIArchive& archive, NetOptForm& form, unsigned version);
void serialize(DocOArchive& archive, Node& node, unsigned version);
void serialize(DocIArchive& archive, Node& node, unsigned version);
void serialize(DocOArchive& archive, MBNd& node, unsigned version);
void serialize(DocIArchive& archive, MBNd& node, unsigned version);

}  // namespace Dravenco

BOOST_CLASS_VERSION(Dravenco::Node, 2)
BOOST_CLASS_VERSION(Dravenco::MBNd, 1)
