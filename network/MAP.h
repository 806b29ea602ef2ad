#pragma once
// The ordered address-keyed map under both networks. Addresses and sub
// addresses run from 1 to 254 on every way in (the program's commands,
// scripts and both document readers): 0 is never a key, as the address walks
// rely on it, and no other value can be polled. Elements are handed out as
// pointers to their (address, node) pair, valid while the element stays in
// the map; the null pointer is the past-the-end position.
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/LogStreams.h"
#include "core/TimeStamps.h"

namespace Dravenco {

inline constexpr int kHighestAddress = 254;

// An address a stored network gives, checked before anything is built from it.
inline void CheckStoredAddress(long long address) {
    if (address < 1 || address > kHighestAddress)
        throw std::runtime_error("Address " + std::to_string(address) + " out of range 1..254 in a stored network");
}

template <typename T>
class MAP {
public:
    using value_type = std::pair<const int, T>;

    bool IsPresent(const int& address) const { return map_.contains(address); }

    void InsertNew(const int& address, const T& node) { InsertNew(address, T(node)); }
    void InsertNew(const int& address, T&& node) {
        if (address == 0) throw std::invalid_argument("Null address in MAP::InsertNew");
        if (address < 0 || address > kHighestAddress)
            throw std::invalid_argument("Address out of range 1..254 in MAP::InsertNew");
        if (IsPresent(address)) throw std::invalid_argument("Already present address in MAP::InsertNew");
        map_.emplace(address, std::move(node));
    }
    // An element of a stored network. A repeated address keeps the element
    // read first and drops this one, with a line in the error log (false),
    // as stored files have always been read; an address outside the range
    // fails the whole network.
    bool InsertAsStored(int address, T&& node) {
        CheckStoredAddress(address);
        if (map_.emplace(address, std::move(node)).second) return true;
        LogError(LogTimeStamp() + L" A stored network holds address " + std::to_wstring(address) +
                 L" more than once: the instrument read first is kept, the later one dropped\n");
        return false;
    }

    void ErasePresent(const int& address) {
        if (map_.erase(address) == 0) throw std::invalid_argument("Not present address in MAP::ErasePresent");
    }

    T& GetPresent(const int& address) { return Found(map_, address)->second; }
    const T& GetPresent(const int& address) const { return Found(map_, address)->second; }

    unsigned int size() const { return static_cast<unsigned int>(map_.size()); }

    value_type* begin() { return First(map_); }
    const value_type* begin() const { return First(map_); }
    value_type* end() { return nullptr; }
    const value_type* end() const { return nullptr; }
    // The element after p in address order; past the end wraps round to the
    // first, and an element no longer in the map leads past the end.
    value_type* next(const value_type* p) { return Next(map_, p); }
    const value_type* next(const value_type* p) const { return Next(map_, p); }

    // The element of the address, or the past-the-end position.
    value_type* Find(int address) { return Lookup(map_, address); }
    const value_type* Find(int address) const { return Lookup(map_, address); }
    // The first element at the address or after it in address order, or the
    // past-the-end position: a walk that keeps its place by address goes on
    // there when the element it stood on has been erased.
    value_type* FindFrom(int address) { return Position(map_, map_.lower_bound(address)); }
    // The first element after the address, or the past-the-end position.
    value_type* FindAfter(int address) { return Position(map_, map_.upper_bound(address)); }
    // The elements in address order, for the steps that must not walk.
    const std::map<int, T>& Elements() const { return map_; }

private:
    template <typename Map>
    static auto Found(Map& map, int address) {
        auto it = map.find(address);
        if (it == map.end()) throw std::invalid_argument("Not present address in MAP::GetPresent");
        return it;
    }
    template <typename Map>
    static auto* Lookup(Map& map, int address) {
        auto it = map.find(address);
        return it == map.end() ? nullptr : &*it;
    }
    template <typename Map, typename It>
    static auto* Position(Map& map, It it) {
        return it == map.end() ? nullptr : &*it;
    }
    template <typename Map>
    static auto* First(Map& map) {
        return map.empty() ? nullptr : &*map.begin();
    }
    template <typename Map>
    static auto* Next(Map& map, const value_type* p) {
        if (p == nullptr) return First(map);
        auto it = map.find(p->first);
        decltype(&*it) none = nullptr;
        if (it == map.end() || ++it == map.end()) return none;
        return &*it;
    }

    std::map<int, T> map_;
};

}  // namespace Dravenco
