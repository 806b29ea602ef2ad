#pragma once
// The form of an older-network instrument's window: a row of command buttons
// (the command button only for a model that has commands; the ids never
// shift), then the node's group and sub-group headings and a label and value
// control per shown parameter, in columns of at most the document's rows per
// column. A main bit and the sub bit after it share one row. Dialog units.
#include <string>
#include <vector>

#include "editors/FormGrid.h"
#include "network/ParOptions.h"

namespace Dravenco {

// One parameter position: its form options and what the model says of it.
struct IWFormPar {
    InstrParOptFrm frm;
    bool pad = false, slave = false;  // never shown
    bool settable = false;            // IsSet: readings are never editable
    bool netAddress = false;          // IsMaNetAdd: never editable
    bool readOnly = false;            // IsRO
    bool oneBit = false;              // a tick box, else an edit
    bool bitMain = false, bitSub = false;
};

struct IWFormInput {
    std::wstring title;
    int fontSize = 0;
    std::wstring fontName;
    std::vector<std::wstring> buttons;  // the fourteen captions, in id order
    bool hasCommands = true;            // else the seventh caption is left out
    std::vector<IWFormPar> pars;
    std::vector<InstrParOptFrmSub> subs;
    std::vector<InstrParOptFrmGrp> groups;
    bool sup = false;       // the supervisor, or nobody when no supervisor password is set
    bool expanded = false;  // the advanced parameters and headings too
    int rowsPerColumn = 44;  // at least 1
    bool timeAsDHMS = true;  // wider value controls
};

// A sub-group or group position outside its options throws std::out_of_range.
FormLayout LayOutIWForm(const IWFormInput& input);

}  // namespace Dravenco
