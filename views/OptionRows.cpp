/*
 * Turns an instrument's options and state into an OptionRow and that row into cell texts.
 * MakeOptionRow picks the sub instrument or the node, and OptionRowOf copies the values out of it,
 * so the row can be drawn after the network's lock is released. OptionCells then formats the copy
 * without touching the network. Its cells and kOptionColumns are matched by position alone.
 */
#include "views/OptionRows.h"

#include <cmath>
#include <cwchar>
#include <sstream>

#include "core/Dictionary.h"
#include "core/Durations.h"
#include "core/Tokens.h"

namespace Dravenco {
namespace {

// One body serves both Node and MBNd, since each offers NOpt() and NSt(). Switches and intervals
// come from the options, the next due times from the state. The key and code are passed in because
// the two kinds obtain them differently.
template <typename Instrument>
OptionRow OptionRowOf(const Instrument& instrument, int key, std::wstring code, bool asDHMS) {
    const auto& o = instrument.NOpt();
    const auto& st = instrument.NSt();
    OptionRow row;
    row.key = key;
    row.code = std::move(code);
    row.nm_ = o.nm_.Ref();
    row.act_ = o.act_.Ref();
    row.x = {o.xr_.Ref(), o.xt_.Ref(), o.xs_.Ref(), st.xn_.Ref()};
    row.g = {o.gr_.Ref(), o.gt_.Ref(), o.gs_.Ref(), st.gn_.Ref()};
    row.y = {o.yr_.Ref(), o.yt_.Ref(), o.ys_.Ref(), st.yn_.Ref()};
    row.h = {o.hr_.Ref(), o.ht_.Ref(), o.hs_.Ref(), st.hn_.Ref()};
    // Plot and print have no start-up switch: t is fixed at false here, and OptionCells gives
    // these two tasks three cells where the others have four.
    row.v = {o.vr_.Ref(), false, o.vs_.Ref(), st.vn_.Ref()};
    row.p = {o.pr_.Ref(), false, o.ps_.Ref(), st.pn_.Ref()};
    row.lostLinkDelay_ = o.lostLinkDelay_.Ref();
    row.actOnLinkAlarm_ = o.actOnLinkAlarm_.Ref();
    row.asDHMS = asDHMS;
    row.cpyBasFrm_ = o.cpyBasFrm_.Ref();
    row.cpyAdvFrm_ = o.cpyAdvFrm_.Ref();
    row.cpySubFrm_ = o.cpySubFrm_.Ref();
    return row;
}

}  // namespace

// Entry c places cell c of OptionCells. A cell added, removed or moved there needs the same change
// here, or the later texts land under the wrong headings; a cell beyond the 31st would be looked
// up past the end of this array.
const std::array<TableColumn, 31> kOptionColumns{{
    {20, &CTW_Add}, {100, &CTW_Type}, {280, &CTW_Name}, {640, &CTW_Active},
    {740, &CTW_Periodic_reading}, {820, &CTW_At_startup}, {900, &CTW_Reading_interval}, {980, &CTW_Next_reading},
    {1280, &CTW_Periodic_registration}, {1360, &CTW_At_startup}, {1440, &CTW_Registration_interval},
    {1520, &CTW_Next_registration},
    {1820, &CTW_Periodic_setting}, {1900, &CTW_At_startup}, {1980, &CTW_Reading_interval}, {2080, &CTW_Next_reading},
    {2380, &CTW_Periodic_registration}, {2460, &CTW_At_startup}, {2540, &CTW_Registration_interval},
    {2640, &CTW_Next_registration},
    {2940, &CTW_Periodic_plot}, {3020, &CTW_Plot_interval}, {3100, &CTW_Next_plot},
    {3400, &CTW_Periodic_print}, {3480, &CTW_Print_interval}, {3560, &CTW_Next_print},
    {3860, &CTW_Link_timeout}, {3980, &CTW_Lost_Link_Alarm},
    {4130, &CTW_Copy_from}, {4210, nullptr}, {4290, nullptr}}};

OptionRow MakeOptionRow(const InstrNet& net, const NetAddSad& entry, bool asDHMS) {
    if (entry.sub_) {
        const MBNd& sub = GetPresent(net, entry.add_, entry.sad_);
        return OptionRowOf(sub, -entry.sad_, sub.NodeInsMB().Code(), asDHMS);
    }
    const Node& node = net.GetPresent(entry.add_);
    return OptionRowOf(node, entry.add_, node.NodeInstr().Code(), asDHMS);
}

std::wstring DateText(time_t moment, const std::wstring& dateFormat) {
    std::tm local{};
    localtime_r(&moment, &local);
    // Room for 256 characters including the terminator. wcsftime returns 0 when the text does not
    // fit, so an overlong result also comes out empty.
    std::wstring text(256, L'\0');
    // An empty result may be a legitimately empty format: that is the text then.
    text.resize(std::wcsftime(text.data(), text.size(), dateFormat.c_str(), &local));
    for (wchar_t& c : text)
        if (c == L'\n' || c == L'\r') c = L' ';
    return text;
}

std::wstring PrintIntervalText(int seconds) {
    std::wostringstream out;
    // Adding 0.5 before floor rounds to the nearest thousandth of a day: 3600 s is 41.67
    // thousandths, becomes 42 and prints as 0.042, while 129600 s prints as 1.5. Below 44 s the
    // text is 0. The double factor keeps the product from overflowing an int.
    out << std::floor(seconds * 1000.0 / 86400.0 + 0.5) / 1000.0;
    return out.str();
}

std::vector<std::wstring> OptionCells(const OptionRow& row, const std::wstring& dateFormat) {
    auto onOff = [](bool on) { return Translate(on ? CTW_on : CTW_off); };
    // With asDHMS off, 90 seconds is shown as plain 90. The print interval does not pass through
    // here and is in days either way.
    auto interval = [&row](int s) { return row.asDHMS ? DelayToText(s) : std::to_wstring(s); };
    auto time = [&dateFormat](time_t t) { return DateText(t, dateFormat); };
    return {std::to_wstring(row.key), row.code, row.nm_, onOff(row.act_),
            onOff(row.x.r), onOff(row.x.t), interval(row.x.s), time(row.x.n),
            onOff(row.g.r), onOff(row.g.t), interval(row.g.s), time(row.g.n),
            onOff(row.y.r), onOff(row.y.t), interval(row.y.s), time(row.y.n),
            onOff(row.h.r), onOff(row.h.t), interval(row.h.s), time(row.h.n),
            onOff(row.v.r), interval(row.v.s), time(row.v.n),
            onOff(row.p.r), PrintIntervalText(row.p.s), time(row.p.n),
            interval(row.lostLinkDelay_), onOff(row.actOnLinkAlarm_),
            std::to_wstring(row.cpyBasFrm_), std::to_wstring(row.cpyAdvFrm_), std::to_wstring(row.cpySubFrm_)};
}

}  // namespace Dravenco
