/*
 * Runs the start-up steps strictly one after another and leaves at the first that fails, so no
 * later table is read once a message has been returned. A step is either a loader or test that
 * answers false on failure, or a repetition check that answers a list, where an empty list means
 * no repeated keys. Fail and FailWithList log the message and hand the same text back, so the log
 * and the returned result agree. The catching variant wraps the whole sequence and changes only
 * what happens when something throws.
 */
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
#include "core/ConstMessages.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/Tokens.h"
#include "core/XmlParse.h"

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
    // A steady clock cannot be set back, so the difference taken at the end is never negative.
    const auto start = std::chrono::steady_clock::now();
    // Each table's parse would otherwise set the parser platform up and tear it down again.
    const XmlPlatformUse platform;

    // This check needs none of the tables loaded below, so it can end start-up before any of them
    // is read.
    if (const std::wstring repeated = RepeatedTokenList(); !repeated.empty()) {
        return FailWithList(CW_Msg_Tokens_Repeated, repeated);
    }

    ActivityLogStream << std::endl << CW_Msg_Loading_Dictionary;
    if (!LoadDictionary(folder, verbose)) return Fail(CW_Msg_Dictionary_Load_Failed);
    ActivityLogStream << CW_Msg_Dictionary_Loaded;

    ActivityLogStream << std::endl << CW_Msg_Testing_Completeness;
    // Completeness can be judged only once the dictionary has been loaded, so this test has to
    // stay after LoadDictionary.
    if (!DictionaryComplete()) return Fail(CW_Msg_Dictionary_Completeness_Failed);
    ActivityLogStream << CW_Msg_Completeness_Ok;

    if (!LoadGroupTable(folder, verbose)) return Fail(CW_Msg_Group_Load_Failed);
    // The repetition check follows its own table directly, so repeated group keys stop the load
    // before the sub-groups are read.
    if (const std::wstring repeated = RepeatedGroupList(); !repeated.empty()) {
        return FailWithList(CW_Msg_Group_Keys_Repeated, repeated);
    }
    if (!LoadGroupSubTable(folder, verbose)) return Fail(CW_Msg_Sub_Group_Load_Failed);
    if (const std::wstring repeated = RepeatedGroupSubList(); !repeated.empty()) {
        return FailWithList(CW_Msg_Sub_Group_Keys_Repeated, repeated);
    }
    if (!LoadRemTable(folder, verbose)) return Fail(CW_Msg_Remarks_Load_Failed);
    if (const std::wstring repeated = RepeatedRemList(); !repeated.empty()) {
        return FailWithList(CW_Msg_Rem_Keys_Repeated, repeated);
    }

    if (!LoadParTable(folder, verbose)) return Fail(CW_Msg_Parameter_Load_Failed);
    if (!LoadComTable(folder, verbose)) return Fail(CW_Msg_Commands_Load_Failed);
    // The repeated parameter ids are judged only after the commands were read.
    if (const std::wstring repeated = RepeatedParList(); !repeated.empty()) {
        return FailWithList(CW_Msg_Parameter_Keys_Repeated, repeated);
    }

    if (!LoadInstrTables(folder, verbose)) return Fail(CW_Msg_Instrument_Load_Failed);
    if (const std::wstring repeated = RepeatedInstrList(); !repeated.empty()) {
        return FailWithList(CW_Msg_Instrument_Keys_Repeated, repeated);
    }

    // The two Modbus loads have no repetition check here. For parameters, the index simply keeps
    // the first row of a repeated id.
    if (!LoadMbpTable(folder, verbose)) return Fail(CW_Msg_Modbus_Parameter_Load_Failed);
    if (!LoadInsMBTables(folder, verbose)) return Fail(CW_Msg_Modbus_Instrument_Load_Failed);

    // The cast cuts to whole milliseconds: 1234.9 ms is reported as 1234.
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
        // Whatever was thrown, the caller gets this one text. Tables filled before the exception
        // are not cleared here.
        const std::wstring message = CW_Msg_Unexpected_XML_Error;
        ErrorLogStream << message << std::endl;
        return message;
    }
}

}  // namespace Dravenco
