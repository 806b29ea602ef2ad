#pragma once
// One instrument of the older network as the document keeps it: its model,
// the display options of its parameters, its options and state, its latest
// values with their validity, and the Modbus instruments that hang below it.
// Copies are deep, the sub-network included.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/Instr.h"
#include "network/LinkStates.h"
#include "network/NodeOpt.h"
#include "network/ParOptions.h"

namespace Dravenco {

class DviDocIStd;
class InsMBNet;

class Node : public InstrLinkStates {
public:
    // The first model of the catalogue; std::out_of_range without one.
    Node();
    // InstrBadRef for a code the catalogue does not hold.
    explicit Node(const std::wstring& code);
    Node(const Node& other);
    Node& operator=(const Node& other);
    // A node moved from is left for destruction or assignment only.
    Node(Node&& other) noexcept;
    Node& operator=(Node&& other) noexcept;
    ~Node();

    const Instr& NodeInstr() const;

    // Display options, one entry per model parameter (per run for the
    // sub-groups and groups). The setters take vectors of this node's model;
    // a loaded file's vectors are moved in, never held twice.
    const std::vector<InstrParOptSt>& StOpt() const;
    void StOpt(const std::vector<InstrParOptSt>& options);
    void StOpt(std::vector<InstrParOptSt>&& options);
    const std::vector<InstrParOptPlt>& PltOpt() const;
    void PltOpt(const std::vector<InstrParOptPlt>& options);
    void PltOpt(std::vector<InstrParOptPlt>&& options);
    const std::vector<InstrParOptFrm>& FrmOpt() const;
    void FrmOpt(const std::vector<InstrParOptFrm>& options);
    void FrmOpt(std::vector<InstrParOptFrm>&& options);
    const std::vector<InstrParOptFrmSub>& FrmOptSub() const;
    void FrmOptSub(const std::vector<InstrParOptFrmSub>& options);
    void FrmOptSub(std::vector<InstrParOptFrmSub>&& options);
    const std::vector<InstrParOptFrmGrp>& FrmOptGrp() const;
    void FrmOptGrp(const std::vector<InstrParOptFrmGrp>& options);
    void FrmOptGrp(std::vector<InstrParOptFrmGrp>&& options);

    const NodeOpt& NOpt() const;
    void NOpt(const NodeOpt& options);
    void NOpt(NodeOpt&& options);
    const NodeSt& NSt() const;
    // The state is run-time data: stored even through a read-only node.
    void NSt(const NodeSt& state) const;
    NodeSt& NStRef();

    InsMBNet& SubMBNet();
    const InsMBNet& CSubMBNet() const;

    // The source's options; unless told otherwise this node keeps its name,
    // copy links and active flag.
    void PickOptBas(const Node& from, bool takeNameAndLinks, bool takeActive);
    // The source's display options; only between nodes of one model.
    void PickOptAdv(const Node& from);
    // The source's Modbus sub-network, as the network-wide copy takes it.
    void PickOptSub(const Node& from);
    void PickOptFul(const Node& from, bool takeNameAndLinks, bool takeActive);

    // Opens this node's instrument window through the hook the windows install.
    void InstrProgram(DviDocIStd& document, int32_t address, bool flag) const;

    InstrParValues Latest() const;
    // One value per readable (settable) parameter in model order; a wrong
    // count fails the program's assertion and changes nothing.
    void LatestReadings(const InstrParValues& values);
    void LatestSettings(const InstrParValues& values);
    bool IsValidRead() const;
    bool IsValidSet() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Dravenco
