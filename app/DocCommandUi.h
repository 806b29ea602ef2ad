#pragma once
// What the document's commands show and open besides the message boxes of
// the prompt interface: pickers, editors, input boxes, further views, graphs,
// the data export, the scripts' GUI, the language dialog, the help scripts
// and the alarm script. The program installs the real ones; tests put fakes
// in their place (and the real ones back).
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editors/OptionEntries.h"
#include "network/NetAddressLists.h"
#include "views/ExcelExportArgs.h"

namespace Dravenco {

class DviDocIStd;
class InstrNet;
class InstrNetOpt;

enum class DocViewKind { options, status, serialLog };

struct DocCommandUi {
    // Redraws the main frame's menu bar.
    std::function<void()> redrawMenu;
    // The main frame's message pane, shown at once (its usual text when empty).
    std::function<void(const std::wstring&)> showStatus;

    std::function<InstrPickResult(const InstrNet&, NMLOpt list, int mode)> pickInstrument;
    // One of the model codes, or empty.
    std::function<std::wstring(const std::vector<std::wstring>& codes)> pickInstrType;
    // The network with its lock, which the editors take around their copies.
    std::function<bool(InstrNetOpt&, int add, bool supervisor, bool timeAsDHMS, bool useGrid)> editInstrAt;
    std::function<bool(InstrNetOpt&, int add, int sad, bool supervisor, bool timeAsDHMS, bool useGrid)> editInsMBAt;
    // True when the options were changed with OK.
    std::function<bool(InstrNetOpt&)> editGlobalOptions;

    // One more view of the document in a frame of its own.
    std::function<void(DviDocIStd&, DocViewKind)> openView;
    std::function<bool(time_t* from, time_t* to, bool* periodic)> pickFromTo;
    std::function<void(const InstrPickResult&, DviDocIStd&, time_t from, time_t to, bool periodic)> newGraphic;

    std::function<ExcelExportArgs(const InstrNet&)> pickDataExport;
    // None on success; on failure its reason, empty when the export has
    // already shown it.
    std::function<std::optional<std::wstring>(DviDocIStd&, const ExcelExportArgs&)> runDataExport;
    std::function<void(DviDocIStd&)> showPyGUI;

    // The input boxes: the label is also the title; OK, Cancel and Default
    // carry the dictionary's texts. The result is written only on OK.
    std::function<bool(float value, float byDefault, float* out, const std::wstring& label)> askFloat;
    std::function<bool(int value, int byDefault, int* out, const std::wstring& label)> askInt;
    std::function<bool(const std::wstring& value, const std::wstring& byDefault, std::wstring* out,
                       const std::wstring& label)>
        askCString;
    std::function<bool(const std::wstring& value, const std::wstring& byDefault, std::wstring* out,
                       const std::wstring& label)>
        askWString;

    std::function<bool(unsigned& lng)> askLanguage;

    std::function<void()> instrumentUserManual;
    std::function<void()> kaltanoMonitorHelp;
    std::function<void()> pythonAPIHelp;
    std::function<void(DviDocIStd&)> editTheAlarm;
    std::function<void(DviDocIStd&)> testTheAlarm;
};

// The program's own, filled with the real windows on first use.
DocCommandUi& InstalledDocCommandUi();

}  // namespace Dravenco
