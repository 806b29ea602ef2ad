#pragma once
// The user options and the run-time state of a Modbus instrument: those of an
// instrument of the older network under the Modbus defaults, with the Modbus
// line options that its model proposes.
#include <cstdint>
#include <ctime>
#include <string>

#include "catalogue/MBOptions.h"
#include "core/ConstDefaults.h"
#include "core/NoInit.h"
#include "network/LinkStates.h"

namespace Dravenco {

struct MBNdOpt {
    NoInitS<std::wstring, CTW_CTW_New_ins_modbus> nm_;
    NoInitS<bool, CB_mact> act_;
    // Sub addresses below the same node whose options this one copies; 0 = none.
    NoInit<int32_t, 0> cpyBasFrm_;
    NoInit<int32_t, 0> cpyAdvFrm_;
    NoInit<int32_t, 0> cpySubFrm_;
    NoInitS<int32_t, CL_mlld> lostLinkDelay_;
    NoInitS<bool, CB_mola> actOnLinkAlarm_;
    NoInitS<bool, CB_mxr> xr_;
    NoInitS<int32_t, CL_mxs> xs_;
    NoInitS<bool, CB_mxt> xt_;
    NoInitS<bool, CB_myr> yr_;
    NoInitS<int32_t, CL_mys> ys_;
    NoInitS<bool, CB_myt> yt_;
    NoInitS<bool, CB_mgr> gr_;
    NoInitS<int32_t, CL_mgs> gs_;
    NoInitS<bool, CB_mgt> gt_;
    NoInitS<bool, CB_mhr> hr_;
    NoInitS<int32_t, CL_mhs> hs_;
    NoInitS<bool, CB_mht> ht_;
    NoInitS<bool, CB_mpr> pr_;
    NoInitS<int32_t, CL_mps> ps_;
    NoInitS<bool, CB_mvr> vr_;
    NoInitS<int32_t, CL_mvs> vs_;
    MBPrtOpt prtOpt_;
    MBNtwOpt ntwOpt_;

    friend bool operator==(const MBNdOpt&, const MBNdOpt&) = default;
};

struct MBNdSt {
    InsMBLinkStates::InsMBLink link_ = InsMBLinkStates::m_to_check;
    NoInit<int32_t, 0> previousAlarm_;
    NoInit<bool, false> wasLinkAlarm_;
    NoInit<time_t, 0> lostLinkTimeOut_;
    NoInit<time_t, 0> xn_;
    NoInit<time_t, 0> yn_;
    NoInit<time_t, 0> gn_;
    NoInit<time_t, 0> hn_;
    NoInit<time_t, 0> pn_;
    NoInit<time_t, 0> vn_;

    friend bool operator==(const MBNdSt&, const MBNdSt&) = default;
};

}  // namespace Dravenco
