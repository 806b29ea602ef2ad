#pragma once
// The status view's table as plain data: the columns, one row per active
// instrument (name, link, alarm, status line) and the colours of its cells.
#include <array>
#include <string>
#include <vector>

#include "core/ConstColours.h"
#include "network/NetAddressLists.h"

namespace Dravenco {

struct StatusRow {
    std::wstring name;
    int link = 0;
    std::wstring linkText;
    int alarm = 0;
    std::wstring alarmText;
    std::wstring status;
};

// Throws std::invalid_argument for a link outside the six states.
StatusRow MakeStatusRow(const InstrNet& net, const NetAddSad& entry);

// "12 - <text>" for an alarm, the model's text for "no alarm" otherwise.
std::wstring AlarmCell(const StatusRow& row);

struct StatusColours {
    COLORREF link, alarm, status;
};
StatusColours StatusRowColours(int link, int alarm, COLORREF viewColour);

inline constexpr COLORREF kGrey = MakeColorRef(128, 128, 128);
inline constexpr COLORREF kDarkYellow = MakeColorRef(224, 224, 0);
inline constexpr COLORREF kDarkGreen = MakeColorRef(0, 128, 0);

struct TableColumn {
    int x;  // column units
    const std::wstring* header;  // null: no header
};
extern const std::array<TableColumn, 4> kStatusColumns;
inline constexpr size_t kLinkColumn = 1;

// Every text the link column can show, in every language of the dictionary:
// its header and the six states. The column is as wide as the widest, so that
// it neither runs into the alarms nor moves when the language changes.
std::vector<std::wstring> LinkColumnTexts();

}  // namespace Dravenco
