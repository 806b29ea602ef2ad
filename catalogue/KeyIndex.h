#pragma once
// The key index of a catalogue table: each key to the position of the first
// row that has it. Later rows with the same key keep their own positions in
// the table; the index never moves to them.
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Dravenco {

class KeyIndex {
public:
    // False when the key was already there; the earlier position stays.
    bool Insert(const std::wstring& key, unsigned position) { return index_.emplace(key, position).second; }

    std::optional<unsigned> Find(const std::wstring& key) const {
        const auto found = index_.find(key);
        if (found == index_.end()) return std::nullopt;
        return found->second;
    }

    // The position of the key; the table's bad-reference error when it has
    // none, naming the key where the error takes one.
    template <typename BadRef>
    unsigned PosOr(const std::wstring& key) const {
        const auto found = index_.find(key);
        if (found != index_.end()) return found->second;
        if constexpr (std::is_constructible_v<BadRef, const std::wstring&>)
            throw BadRef(key);
        else
            throw BadRef();
    }

    void Clear() { index_.clear(); }

private:
    std::map<std::wstring, unsigned> index_;
};

// The rows of a table by position, with the index of their keys and the keys
// met again after their first row, in document order.
template <typename Record>
struct KeyedRows {
    std::vector<Record> rows;
    KeyIndex index;
    std::vector<std::wstring> repeated;

    void Clear() {
        rows.clear();
        index.Clear();
        repeated.clear();
    }
    void Add(const std::wstring& key, Record record) {
        if (!index.Insert(key, static_cast<unsigned>(rows.size()))) repeated.push_back(key);
        rows.push_back(std::move(record));
    }
    // The row that a verbose summary shows for its sample key: the first row
    // when the table lacks the key.
    unsigned SamplePos(const std::wstring& key) const { return index.Find(key).value_or(0); }
};

// The repetition list of the start-up messages: each key in single quotes,
// separated by commas; the empty text when nothing repeats.
std::wstring RepetitionList(const std::vector<std::wstring>& keys);

}  // namespace Dravenco
