#pragma once
// How each parameter of an instrument appears in the status view, the graph
// and the instrument window, with the group and sub-group captions of the
// older network's window. The graph options live with the history readers.
#include <cstdint>
#include <string>

#include "comm/InstrParOptPlt.h"
#include "comm/MbpOptPlt.h"

namespace Dravenco {

struct InstrParOptSt {
    std::wstring stTextOpt_;  // label in the status view and status text
    bool stDefOpt_ = false;   // listed there
    friend bool operator==(const InstrParOptSt&, const InstrParOptSt&) = default;
};

struct InstrParOptFrm {
    std::wstring frmTextOpt_;
    bool frmDefOpt_ = true;    // shown in the window
    bool frmFreeOpt_ = false;  // a user without supervisor rights may change it
    uint32_t frmSubPos_ = 0;   // its sub-group run; derived, never stored
    bool frmNewCol_ = false;
    bool frmAdvOpt_ = false;   // shown only with the advanced options
    friend bool operator==(const InstrParOptFrm&, const InstrParOptFrm&) = default;
};

struct InstrParOptFrmSub {
    std::wstring frmTextOptSub_;
    bool frmDefOptSub_ = false;
    uint32_t frmGrpPos_ = 0;  // its group run; derived, never stored
    bool frmSubNewCol_ = false;
    bool frmAdvOptSub_ = false;
    friend bool operator==(const InstrParOptFrmSub&, const InstrParOptFrmSub&) = default;
};

struct InstrParOptFrmGrp {
    std::wstring frmTextOptGrp_;
    bool frmDefOptGrp_ = false;
    bool frmGrpNewCol_ = false;
    bool frmAdvOptGrp_ = false;
    friend bool operator==(const InstrParOptFrmGrp&, const InstrParOptFrmGrp&) = default;
};

// The Modbus window has no groups: its records are those of the older network
// without the derived positions, kept as types of their own because documents
// archive them under their own class names.
struct MbpOptSt : InstrParOptSt {};

struct MbpOptFrm {
    std::wstring frmTextOpt_;
    bool frmDefOpt_ = true;
    bool frmFreeOpt_ = false;
    bool frmNewCol_ = false;
    bool frmAdvOpt_ = false;
    friend bool operator==(const MbpOptFrm&, const MbpOptFrm&) = default;
};

}  // namespace Dravenco
