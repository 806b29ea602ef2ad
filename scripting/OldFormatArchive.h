#pragma once
// The archive of the older document format as scripts hold it: a bytearray.
// Storing appends what is written; loading reads from the start and removes
// what it read, so that successive calls read successive parts as they lie
// in a file. A load that fails leaves the object and the bytes as they were.
#include <string>
#include <utility>

#include <boost/python.hpp>

#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "network/OldFormat.h"
#include "platform/binarchive/BinArchive.h"
#include "scripting/ObjectRef.h"

namespace Dravenco::Python {

template <class Net>
void Store(Net& net, BinWriter& archive, int version) {
    Serialize(net, archive, version);
}

inline void Store(InstrNetOpt& options, BinWriter& archive, int version) {
    NetOpt netOpt = options.NetO();
    Serialize(netOpt, options.NCPIN(), archive, version);
}

// Read into a new object, put in place once whole.
template <class Net>
    requires requires(Net& net) { net.Map(); }
void Load(Net& net, BinReader& archive, int version) {
    Net read;
    Serialize(read, archive, version, true);
    net.Map() = std::move(read.Map());
}

template <class NodeT>
    requires(!requires(NodeT& node) { node.Map(); })
void Load(NodeT& node, BinReader& archive, int version) {
    NodeT read = node;  // the model tells how much its parts hold
    Serialize(read, archive, version, true);
    node = std::move(read);
}

inline void Load(InstrNetOpt& options, BinReader& archive, int version) {
    NetOpt netOpt = options.NetO();
    InstrNet read;
    Serialize(netOpt, read, archive, version, true);
    options.NetO(netOpt);
    options.NCPIN().Map() = std::move(read.Map());
}

template <class Target>
void SerializeByScript(const Ref<Target>& target, const bp::object& archive, int version, bool store) {
    if (!PyByteArray_Check(archive.ptr())) {
        PyErr_SetString(PyExc_TypeError, "The archive of Serialize is a bytearray");
        bp::throw_error_already_set();
    }
    if (store) {
        BinWriter writer;
        target.Use([&](Target& object) { Store(object, writer, version); });
        const std::string& bytes = writer.Bytes();
        archive.attr("extend")(bp::object(bp::handle<>(PyBytes_FromStringAndSize(bytes.data(), bytes.size()))));
        return;
    }
    const std::string bytes(PyByteArray_AsString(archive.ptr()), PyByteArray_Size(archive.ptr()));
    BinReader reader(bytes);
    target.Use([&](Target& object) { Load(object, reader, version); });
    if (PySequence_DelSlice(archive.ptr(), 0, static_cast<Py_ssize_t>(bytes.size() - reader.Left())) != 0)
        bp::throw_error_already_set();
}

}  // namespace Dravenco::Python
