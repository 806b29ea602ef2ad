#pragma once
// The user options and the run-time state of an instrument of the older
// network. Every option sits in a holder with its program-wide default.
#include <cstdint>
#include <ctime>
#include <string>

#include "core/ConstDefaults.h"
#include "core/NoInit.h"
#include "network/LinkStates.h"

namespace Dravenco {

struct NodeOpt {
    NoInitS<std::wstring, CTW_CTW_New_instrument> nm_;
    NoInitS<bool, CB_act> act_;
    // Addresses in the same network whose options this node copies; 0 = none.
    NoInit<int32_t, 0> cpyBasFrm_;
    NoInit<int32_t, 0> cpyAdvFrm_;
    NoInit<int32_t, 0> cpySubFrm_;
    NoInitS<int32_t, CL_lld> lostLinkDelay_;
    NoInitS<bool, CB_ola> actOnLinkAlarm_;
    // The periodic tasks: r enables, s is the period in seconds, t also runs
    // the task while the values of its kind are not yet valid.
    NoInitS<bool, CB_xr> xr_;  // readings
    NoInitS<int32_t, CL_xs> xs_;
    NoInitS<bool, CB_xt> xt_;
    NoInitS<bool, CB_yr> yr_;  // settings
    NoInitS<int32_t, CL_ys> ys_;
    NoInitS<bool, CB_yt> yt_;
    NoInitS<bool, CB_gr> gr_;  // readings into the history file
    NoInitS<int32_t, CL_gs> gs_;
    NoInitS<bool, CB_gt> gt_;
    NoInitS<bool, CB_hr> hr_;  // settings into the history file
    NoInitS<int32_t, CL_hs> hs_;
    NoInitS<bool, CB_ht> ht_;
    NoInitS<bool, CB_pr> pr_;  // print the graph
    NoInitS<int32_t, CL_ps> ps_;
    NoInitS<bool, CB_vr> vr_;  // refresh the graph view
    NoInitS<int32_t, CL_vs> vs_;

    friend bool operator==(const NodeOpt&, const NodeOpt&) = default;
};

struct NodeSt {
    InstrLinkStates::InstrLink link_ = InstrLinkStates::to_check;
    NoInit<int32_t, 0> previousAlarm_;  // instrument alarm code at the last check
    NoInit<bool, false> wasLinkAlarm_;  // a link alarm is raised and not yet ended
    NoInit<time_t, 0> lostLinkTimeOut_;
    // Next due times of the periodic tasks.
    NoInit<time_t, 0> xn_;
    NoInit<time_t, 0> yn_;
    NoInit<time_t, 0> gn_;
    NoInit<time_t, 0> hn_;
    NoInit<time_t, 0> pn_;
    NoInit<time_t, 0> vn_;

    friend bool operator==(const NodeSt&, const NodeSt&) = default;
};

}  // namespace Dravenco
