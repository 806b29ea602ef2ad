#pragma once
// The Modbus instrument models, read at start-up from "chkInsMB.xml" (the
// models and their register flags) and "chkInsMbp.xml" (each model's
// parameters), after the Modbus parameter catalogue; read-only afterwards.
#include <string>
#include <vector>

#include "catalogue/InsMB.h"

namespace Dravenco {

struct InsMBXML {
    std::wstring code;  // as written, blanks included
    MBPrtOpt prtOpt;
    MBNtwOpt ntwOpt;
};

// The table-backed model; every operation reads the table at its position.
class InsMB_XML final : public InsMB {
public:
    explicit InsMB_XML(unsigned pos) : pos_(pos) {}

    const std::wstring Code() const override;
    const InsMBPars GetIP() const override;
    // The translation of "CTW_IE_none" for 0, the decimal number otherwise.
    const std::wstring AlarmText(int code) const override;
    const MBPrtOpt PrtOpt() const override;
    const MBNtwOpt NtwOpt() const override;

private:
    unsigned pos_;
};

// False when a file yields no document (the second is not read after the
// first failed). Unknown references propagate as MbpBadRef or InsMBBadRef.
bool LoadInsMBTables(std::wstring folder, bool verbose);

// InsMBBadRef for a code no row has; the model lives until the process ends.
const InsMB* GetInsMB(const std::wstring& code);
// Every model code, one per row in table order. A code repeated by a later
// row stands here twice; lookups and parameter lists go to its first row.
const std::vector<std::wstring>& InsMBTable();
// The codes that a later row used again, in the form of the other tables'
// repetition lists; the loader lists them nowhere and goes on.
std::wstring RepeatedInsMBList();

}  // namespace Dravenco
