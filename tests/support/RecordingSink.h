#pragma once
// A progress sink that keeps every text with its weight, for tests to compare.
#include <string>
#include <utility>
#include <vector>

#include "core/SerCommAct.h"

namespace Dravenco::Testing {

class RecordingSink {
public:
    using Entry = std::pair<SerComm::ActionType, std::wstring>;

    RecordingSink() : sink_{[this](SerComm::ActionType type, const std::wstring& text) { entries_.emplace_back(type, text); }} {}
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    SerComm::SerCommAct* get() { return &sink_; }

    const std::vector<Entry>& Entries() const { return entries_; }
    // Every text joined, as a reader of the serial log would see it.
    std::wstring Joined() const {
        std::wstring all;
        for (const auto& entry : entries_) all += entry.second;
        return all;
    }
    std::vector<std::wstring> TextsOf(SerComm::ActionType type) const {
        std::vector<std::wstring> texts;
        for (const auto& entry : entries_)
            if (entry.first == type) texts.push_back(entry.second);
        return texts;
    }
    void Clear() { entries_.clear(); }

private:
    SerComm::SerCommAct sink_;
    std::vector<Entry> entries_;
};

}  // namespace Dravenco::Testing
