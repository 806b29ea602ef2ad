/*
 * Collects what the status table shows of one instrument into plain data and chooses the colours
 * of its cells, without drawing. MakeStatusRow finds the node or sub node and passes it with its
 * model to one shared template. The row holds its own copies of the texts, so it stays usable
 * after the network has been let go.
 */
#include "views/StatusRows.h"

#include "catalogue/InstrParCodec.h"
#include "catalogue/MbpCodec.h"
#include "core/Dictionary.h"
#include "core/Tokens.h"
#include "network/LinkText.h"
#include "network/StatusText.h"

namespace Dravenco {
namespace {

template <typename Instrument, typename Model>
StatusRow StatusRowOf(const Instrument& instrument, const Model& model) {
    StatusRow row;
    row.name = instrument.NOpt().nm_.Ref();
    row.link = instrument.NSt().link_;
    row.linkText = LinkText(instrument.NSt().link_);
    row.alarm = Alarm(model.GetIP(), instrument.Latest());
    // Number and text come from the same model, so they belong together in AlarmCell.
    row.alarmText = model.AlarmText(row.alarm);
    row.status = StatusText(instrument);
    return row;
}

}  // namespace

// The headers are pointers to dictionary tokens, so they are translated when drawn and follow a
// change of language.
const std::array<TableColumn, 4> kStatusColumns{{
    {20, &CTW_Name}, {360, &CTW_Link}, {530, &CTW_Alarm}, {930, &CTW_Status}}};

std::vector<std::wstring> LinkColumnTexts() {
    std::vector<std::wstring> texts;
    for (int language = 0; language < static_cast<int>(GetLanguages().size()); ++language) {
        texts.push_back(TranslationOf(*kStatusColumns[kLinkColumn].header, language));
        for (const std::wstring* token : LinkStateTokens()) texts.push_back(TranslationOf(*token, language));
    }
    return texts;
}

StatusRow MakeStatusRow(const InstrNet& net, const NetAddSad& entry) {
    if (entry.sub_) {
        const MBNd& sub = GetPresent(net, entry.add_, entry.sad_);
        return StatusRowOf(sub, sub.NodeInsMB());
    }
    const Node& node = net.GetPresent(entry.add_);
    return StatusRowOf(node, node.NodeInstr());
}

std::wstring AlarmCell(const StatusRow& row) {
    return row.alarm != 0 ? std::to_wstring(row.alarm) + L" - " + row.alarmText : row.alarmText;
}

StatusColours StatusRowColours(int link, int alarm, COLORREF viewColour) {
    StatusColours colours{};
    switch (link) {
        case 0: colours.link = kGrey; break;
        case 1: case 4: colours.link = kDarkYellow; break;
        case 3: colours.link = kDarkGreen; break;
        default: colours.link = CC_Red; break;  // no link, lost link, and anything unknown
    }
    const bool linked = link >= 3;
    // Link 4 has a yellow link cell but still counts as linked: alarm 12 is red there, and the
    // status keeps the view's colour. With link 1 the same alarm is grey.
    colours.alarm = !linked ? kGrey : alarm != 0 ? CC_Red : kDarkGreen;
    colours.status = linked ? viewColour : kGrey;
    return colours;
}

}  // namespace Dravenco
