#pragma once
// The "More" option page of an older-network instrument, apart from its
// window: the page's layout, and the three walks over its cells (show the
// options, store the cells into them, reset them to the catalogue's
// defaults). One row per parameter, with a row for each sub-group and, after
// an empty row, each group; 35 option columns.
#include <vector>

#include "catalogue/InstrParPure.h"
#include "core/Bytes.h"
#include "editors/MoreArgs.h"
#include "editors/OptionCells.h"
#include "network/Node.h"
#include "network/ParOptions.h"

namespace Dravenco {

inline constexpr size_t kEOMoreColumns = 35;

// The five option vectors a page edits.
struct EOMoreOptions {
    std::vector<InstrParOptSt>* st_;
    std::vector<InstrParOptPlt>* plt_;
    std::vector<InstrParOptFrm>* frm_;
    std::vector<InstrParOptFrmSub>* frmSub_;
    std::vector<InstrParOptFrmGrp>* frmGrp_;
};

// The latest values of an instrument, one per parameter, and whether its
// readings and its settings were ever received.
struct LatestValues {
    std::vector<boost::any> values;
    bool validRead = false;
    bool validSet = false;
};

// Fills the arguments' identifier table, extent, cells and grid size; the
// template's bytes.
VUC BuildEOMorePage(const InstrPars& pars, MoreArgs<Node>& args, int flags);

void FillEOMoreCells(OptionCells& cells, const InstrPars& pars, const LatestValues& latest, bool timeAsDHMS,
                     const EOMoreOptions& options);
// A place without a control leaves its field as it was.
void ReadEOMoreCells(OptionCells& cells, const InstrPars& pars, const EOMoreOptions& options);
void SetEOMoreDefaults(const InstrPars& pars, const EOMoreOptions& options);

// The text of column 0: the value, or "***" while the instrument has not sent it.
std::wstring LatestText(const RTTypePure& type, const boost::any& value, bool valid, bool timeAsDHMS);

}  // namespace Dravenco
