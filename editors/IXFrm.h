#pragma once
// The settings program of one Modbus instrument (sub address sad_ below the
// node at add_): a form of fourteen command buttons and a label and value
// control per shown parameter, filled with the instrument's latest readings
// and settings. The operator receives, edits, sends, saves, loads, exports
// and imports the settings, sends a free PDU and steps through the sibling
// instruments; results come back as document signals.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include "catalogue/MbpPure.h"
#include "core/DocSignal.h"
#include "core/NoInit.h"
#include "editors/CEFInd.h"
#include "editors/InstrForm.h"
#include "editors/Pickers.h"
#include "network/MBNd.h"

namespace Dravenco {

// What the window calls beyond itself, replaceable as a whole by tests.
struct IXFrmServices {
    std::function<void(DviDocIStd*, int add, int sad, const InsMBPars&, const InsMBPoss&)> requestReadings;
    std::function<void(DviDocIStd*, int add, int sad, const InsMBPars&, const InsMBPoss&)> requestSettings;
    std::function<void(DviDocIStd*, int add, int sad, const InsMBPars&, const std::vector<boost::any>&,
                       const InsMBPoss&)>
        requestSend;
    std::function<void(DviDocIStd*, int add, int sad, std::vector<unsigned char>)> postTxPDU;
    // The PDU the operator typed and confirmed.
    std::function<PDUPick()> askPDU;
    // Each runs its dialog; the import is true when `values` were read. The
    // program installs them, as they sit above the window: while they are
    // empty the two buttons do nothing.
    std::function<void(const DviDocIStd&, MBNd&, int add, int sad, const InsMBPars& settable,
                       const std::vector<boost::any>& values)>
        exportSettings;
    std::function<bool(const DviDocIStd&, MBNd&, int add, int sad, const InsMBPars& settable,
                       std::vector<boost::any>& values)>
        importSettings;
};

// The services every window uses; the requests are those of the document and
// the PDU is asked through its prompt.
IXFrmServices& InstalledIXFrmServices();

class IXFrm : public InsMBWin, public InstrForm {
public:
    IXFrm(DviDocIStd* doc, int add, int sad, bool expanded);
    ~IXFrm() override;

    void Show() override;
    std::vector<unsigned char> BuildTemplate() override;
    bool Msg(unsigned nID, int nCode, void* pExtra) override;
    void OnSignal(int adS, DocSignal signal);

    void EditSetValues(const InsMBPars& iP, const std::vector<boost::any>& iV, const InsMBPoss& pos,
                       const InsMBPoss& filter, bool valid, bool isSettings, const std::vector<bool>& received);
    std::vector<boost::any> EditGetSettings() const override;
    void ApplySettings(const std::vector<boost::any>& loaded, bool sup);
    unsigned PositionOfEdit(const void* edit);
    std::wstring WindowTitle() const;

    int Add() const { return add_; }
    int Sad() const { return sad_; }
    bool Expanded() const { return expanded_; }
    bool IsValidSetForm() const { return isValidSetForm_.Ref(); }
    const std::vector<bool>& ValidByPosForm() const { return validByPos_; }
    const std::vector<ControlSlot>& Controls() const { return controls_; }

private:
    // The instrument as it is now, read under the network lock.
    struct Latest {
        InsMBPars pars;
        InsMBParValues values;
        InsMBPoss rp, sp;  // readings and settings positions
        bool validRead = false, validSet = false;
        std::vector<bool> received;
    };
    Latest ReadLatest() const;
    // A copy of the instrument, for a dialog or a file that outlasts one
    // hold; fails when the instrument is gone.
    MBNd InstrumentCopy() const;
    bool Sup() const;
    void SubclassEdits();
    void ShowLatest(bool readings, bool settings);
    void SendSettings();
    bool RightClick(int nCode, void* pExtra);
    void Reopen(int add, int sad, bool expanded, const std::optional<KeptForm>& kept = std::nullopt);
    CEditOpt* MarkingEdit(unsigned position) const override;

    int add_;
    int sad_;
    bool expanded_;
    unsigned nPar_;
    std::vector<boost::shared_ptr<CEFInd>> edits_;
    NoInit<bool, false> isValidSetForm_;
    std::vector<bool> validByPos_;
};

IXFrm* NewIXFrm(DviDocIStd* doc, int add, int sad, bool expanded);

// The status text of a signal: the dictionary text of its token, "???" for
// a signal that has none.
std::wstring SetCompletionText(const IXFrm& window, int add, int sad, DocSignal signal);

// Opens and shows the window of a Modbus instrument: what its Program command runs.
void OpenIXFrm(DviDocIStd& doc, int add, int sad, bool expanded);

}  // namespace Dravenco
