#pragma once
// One Modbus instrument below a node of the older network: the twin of Node
// with a Modbus model, three display-option vectors, the Modbus line options
// in its options, and values that arrive for any set of parameter positions,
// each position remembering whether it was ever received.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/InsMB.h"
#include "network/LinkStates.h"
#include "network/MBNdOpt.h"
#include "network/ParOptions.h"

namespace Dravenco {

class DviDocIStd;

class MBNd : public InsMBLinkStates {
public:
    // The first Modbus model of the catalogue; std::out_of_range without one.
    MBNd();
    // InsMBBadRef for a code the catalogue does not hold.
    explicit MBNd(const std::wstring& code);
    MBNd(const MBNd& other);
    MBNd& operator=(const MBNd& other);
    // An instrument moved from is left for destruction or assignment only.
    MBNd(MBNd&& other) noexcept;
    MBNd& operator=(MBNd&& other) noexcept;
    ~MBNd();

    const InsMB& NodeInsMB() const;

    // As Node's: a loaded file's vectors and options are moved in.
    const std::vector<MbpOptSt>& StOpt() const;
    void StOpt(const std::vector<MbpOptSt>& options);
    void StOpt(std::vector<MbpOptSt>&& options);
    const std::vector<MbpOptPlt>& PltOpt() const;
    void PltOpt(const std::vector<MbpOptPlt>& options);
    void PltOpt(std::vector<MbpOptPlt>&& options);
    const std::vector<MbpOptFrm>& FrmOpt() const;
    void FrmOpt(const std::vector<MbpOptFrm>& options);
    void FrmOpt(std::vector<MbpOptFrm>&& options);

    const MBNdOpt& NOpt() const;
    void NOpt(const MBNdOpt& options);
    void NOpt(MBNdOpt&& options);
    const MBNdSt& NSt() const;
    void NSt(const MBNdSt& state) const;
    MBNdSt& NStRef();

    // As Node's; the Modbus line options always come from the source.
    void PickOptBas(const MBNd& from, bool takeNameAndLinks, bool takeActive);
    void PickOptAdv(const MBNd& from);
    // A Modbus instrument has no sub-network: nothing to take.
    void PickOptSub(const MBNd& from);
    void PickOptFul(const MBNd& from, bool takeNameAndLinks, bool takeActive);

    void InsMBProgram(DviDocIStd& document, int32_t address, int32_t subAddress, bool flag) const;

    InsMBParValues Latest() const;
    // values[k] belongs at model position positions[k]. Vectors of different
    // lengths or a position beyond the model fail the program's assertion and
    // change nothing.
    void LatestByPos(const InsMBParValues& values, const InsMBPoss& positions);
    bool IsValidRead() const;
    bool IsValidSet() const;
    std::vector<bool> ValidByPos() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Dravenco
