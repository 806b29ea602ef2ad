#include "catalogue/LoadXMLResources.h"

#include <chrono>
#include <ostream>

#include "catalogue/Groups.h"
#include "catalogue/InsMBTables.h"
#include "catalogue/InstrCommand.h"
#include "catalogue/InstrPar.h"
#include "catalogue/InstrTables.h"
#include "catalogue/ModbusPar.h"
#include "core/AppState.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/TokenRegistry.h"

namespace Dravenco {

namespace {

// A failed reader's message stands alone in the error log; a repetition list
// is followed by a line end.
std::wstring Fail(const std::wstring& message) {
    ErrorLogStream << message;
    return message;
}

std::wstring FailWithList(const std::wstring& message, const std::wstring& list) {
    ErrorLogStream << message + list << std::endl;
    return message + list;
}

}  // namespace

std::wstring LoadXMLResources(std::wstring folder, bool verbose) {
    const auto start = std::chrono::steady_clock::now();

    if (const std::wstring repeated = RepeatedTokenList(); !repeated.empty()) {
        return FailWithList(L"StaticDictInd unique tokens repeated!!! Closing the application. Repetition list: ", repeated);
    }

    ActivityLogStream << std::endl << L"Loading the dictionary ...";
    if (!LoadDictionary(folder, verbose)) return Fail(L"Dictionary load failed!!! Closing the application");
    ActivityLogStream << L" ... dictionary loaded ok!";

    ActivityLogStream << std::endl << L"Testing dictionary completeness ...";
    if (!DictionaryComplete()) return Fail(L"Dictionary completeness failed!!! Closing the application");
    ActivityLogStream << L" ... dictionary completeness ok!";

    if (!LoadGroupTable(folder, verbose)) return Fail(L"Group load failed!!! Closing the application");
    if (const std::wstring repeated = RepeatedGroupList(); !repeated.empty()) {
        return FailWithList(L"Group unique keys repeated!!! Closing the application. Repetition list: ", repeated);
    }
    if (!LoadGroupSubTable(folder, verbose)) return Fail(L"Sub group load failed!!! Closing the application");
    if (const std::wstring repeated = RepeatedGroupSubList(); !repeated.empty()) {
        return FailWithList(L"Sub group unique keys repeated!!! Closing the application. Repetition list: ", repeated);
    }
    if (!LoadRemTable(folder, verbose)) return Fail(L"Remarks load failed!!! Closing the application");
    if (const std::wstring repeated = RepeatedRemList(); !repeated.empty()) {
        return FailWithList(L"Rem unique keys repeated!!! Closing the application. Repetition list: ", repeated);
    }

    if (!LoadParTable(folder, verbose)) return Fail(L"Parameter load failed!!! Closing the application");
    if (!LoadComTable(folder, verbose)) return Fail(L"Commands load failed!!! Closing the application");
    // The repeated parameter ids are judged only after the commands were read.
    if (const std::wstring repeated = RepeatedParList(); !repeated.empty()) {
        return FailWithList(L"Parameter unique keys repeated!!! Closing the application. Repetition list: ", repeated);
    }

    if (!LoadInstrTables(folder, verbose)) return Fail(L"Instrument load failed!!! Closing the application");
    if (const std::wstring repeated = RepeatedInstrList(); !repeated.empty()) {
        return FailWithList(L"Instrument unique keys repeated!!! Closing the application. Repetition list: ", repeated);
    }

    if (!LoadMbpTable(folder, verbose)) return Fail(L"Modbus parameter load failed!!! Closing the application");
    if (!LoadInsMBTables(folder, verbose)) return Fail(L"Modbus instrument load failed!!! Closing the application");

    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    ActivityLogStream << std::endl
                      << L"Loaded " + std::wstring(IsCustomXmlRes() ? L"custom" : L"standard") + L" XML resources in " +
                             std::to_wstring(elapsed.count()) + L" ms.";
    return L"";
}

std::wstring LoadXMLResourcesCatch(std::wstring folder, bool verbose) {
    try {
        return LoadXMLResources(folder, verbose);
    } catch (...) {
        const std::wstring message = L"Unexpected error loading XML resources!!! Closing the application";
        ErrorLogStream << message << std::endl;
        return message;
    }
}

}  // namespace Dravenco
