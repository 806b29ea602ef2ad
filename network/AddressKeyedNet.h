#pragma once
// What both networks share: an owned MAP of address to node with its lookups,
// its walk in address order and the count of active nodes.
#include <memory>
#include <utility>

#include "network/MAP.h"

namespace Dravenco {

template <typename T>
class AddressKeyedNet {
public:
    using node_type = T;
    using value_type = typename MAP<T>::value_type;

    AddressKeyedNet() : mapImpl_(std::make_unique<MAP<T>>()) {}

    bool IsPresent(const int& address) const { return mapImpl_->IsPresent(address); }
    void InsertNew(const int& address, const T& node) { mapImpl_->InsertNew(address, node); }
    void InsertNew(const int& address, T&& node) { mapImpl_->InsertNew(address, std::move(node)); }
    void ErasePresent(const int& address) { mapImpl_->ErasePresent(address); }
    bool EraseIfPresent(const int& address) {
        if (!IsPresent(address)) return false;
        ErasePresent(address);
        return true;
    }
    T& GetPresent(const int& address) { return mapImpl_->GetPresent(address); }
    const T& GetPresent(const int& address) const { return mapImpl_->GetPresent(address); }

    unsigned int size() const { return mapImpl_->size(); }
    int ActiveSize() const {
        int active = 0;
        for (const auto& [address, node] : mapImpl_->Elements()) active += node.NOpt().act_.Ref() ? 1 : 0;
        return active;
    }

    value_type* begin() { return mapImpl_->begin(); }
    const value_type* begin() const { return mapImpl_->begin(); }
    value_type* end() { return mapImpl_->end(); }
    const value_type* end() const { return mapImpl_->end(); }
    value_type* next(const value_type* p) { return mapImpl_->next(p); }
    const value_type* next(const value_type* p) const { return mapImpl_->next(p); }

    const MAP<T>& Map() const { return *mapImpl_; }
    MAP<T>& Map() { return *mapImpl_; }

protected:
    // A copy holds copies of every node; a network that must not be copied
    // deletes these.
    AddressKeyedNet(const AddressKeyedNet& other) : mapImpl_(std::make_unique<MAP<T>>(*other.mapImpl_)) {}
    AddressKeyedNet& operator=(const AddressKeyedNet& other) {
        if (this != &other) mapImpl_ = std::make_unique<MAP<T>>(*other.mapImpl_);
        return *this;
    }

    std::unique_ptr<MAP<T>> mapImpl_;
};

}  // namespace Dravenco
