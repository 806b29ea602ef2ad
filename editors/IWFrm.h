#pragma once
// The settings program of one node of the older network (address add_): a
// form of command buttons and, under the node's group and sub-group headings,
// a label and value control per shown parameter, filled with the node's
// latest readings and settings. The operator receives, edits, sends (always
// the whole set), saves, loads, exports and imports the settings, sends one
// of the model's commands and steps through the nodes; results come back as
// document signals and show in the frame's status pane.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <boost/any.hpp>

#include "catalogue/InstrParPure.h"
#include "core/DocSignal.h"
#include "core/NoInit.h"
#include "editors/CEditFmt.h"
#include "editors/InstrForm.h"
#include "network/Node.h"

namespace Dravenco {

class InstrCommandPure;

// What the window calls beyond itself, replaceable as a whole by tests.
struct IWFrmServices {
    std::function<void(DviDocIStd&, int add)> requestReadings;
    std::function<void(DviDocIStd&, int add)> requestSettings;
    std::function<void(DviDocIStd&, int add, std::vector<boost::any> settings)> requestSend;
    std::function<void(DviDocIStd&, int add, const InstrCommandPure* command)> requestCommand;
    // The command the operator picked and confirmed, or null.
    std::function<const InstrCommandPure*(const Node&)> pickAndConfirmCommand;
    // Each runs its dialog; import answers true when it filled `values`.
    std::function<void(DviDocIStd&, Node&, int add, const InstrPars& settable, const std::vector<boost::any>& values)>
        exportSettings;
    std::function<bool(DviDocIStd&, Node&, int add, const InstrPars& settable, std::vector<boost::any>& values)>
        importSettings;
};

// The services every window uses: the document's requests and the command
// picker; export and import once the program installs them.
IWFrmServices& InstalledIWFrmServices();

class IWFrm : public InstrWin, public InstrForm {
public:
    IWFrm(DviDocIStd* doc, int add, bool expanded);
    ~IWFrm() override;

    void Show() override;
    std::vector<unsigned char> BuildTemplate() override;
    bool Msg(unsigned nID, int nCode, void* pExtra) override;
    void OnSignal(int adS, DocSignal signal);

    // One value per readable (settable) parameter, in model order; "***"
    // where `valid` is false.
    void EditSetReadings(const std::vector<boost::any>& readings, bool valid);
    void EditSetSettings(const std::vector<boost::any>& settings, bool valid);
    std::vector<boost::any> EditGetSettings() const override;
    InstrPars SettingsPars() const;

    void SetStatusText(const std::wstring& text);
    void UpdateTitle();
    void RefreshFrameMenu();
    void CloseWindow();

    int Add() const { return add_; }
    bool Expanded() const { return expanded_; }
    bool IsValidSetForm() const { return isValidSetForm_.Ref(); }
    const std::vector<ControlSlot>& Controls() const { return controls_; }
    const std::map<unsigned, boost::any>& HiddenSettings() const { return hiddenSet_; }

private:
    // The node as it is now, read under the network lock.
    struct Latest {
        InstrPars pars;
        InstrParValues values;
        bool validRead = false, validSet = false;
        std::vector<InstrParOptFrm> labels;
    };
    Latest ReadLatest() const;
    // A copy of the node, for a dialog or a file that outlasts one hold;
    // fails when the node is gone.
    Node NodeCopy() const;
    bool Sup() const;
    void SubclassEdits();
    void ShowReadings(const Latest& latest, bool valid);
    void ShowSettings(const Latest& latest, bool valid);
    void MergeAndShow(const std::vector<boost::any>& loaded);
    void Reopen(int address, bool expanded, const std::optional<KeptForm>& kept = std::nullopt);

    int add_;
    bool expanded_;
    std::vector<CEditFmt> fmtEdits_;  // of the kind of each parameter's duration
    NoInit<bool, false> isValidSetForm_;
    std::map<unsigned, boost::any> hiddenSet_;
};

IWFrm* NewIWFrm(DviDocIStd* doc, int add, bool expanded);

// The status text of a signal: the dictionary text of its token, "???" for
// a signal that has none.
std::wstring SetCompletionText(int add, DocSignal signal);

// Opens and shows the window of a node: what its Program command runs.
void OpenIWFrm(DviDocIStd& doc, int add, bool expanded);

}  // namespace Dravenco
