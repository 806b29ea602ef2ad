// Any bytes as every catalogue table at once: each reader either fills its
// table or fails with one of the errors that end start-up cleanly; nothing
// else may escape and nothing may crash.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "catalogue/CatalogueErrors.h"
#include "catalogue/Groups.h"
#include "catalogue/InsMBTables.h"
#include "catalogue/InstrCommand.h"
#include "catalogue/InstrPar.h"
#include "catalogue/InstrTables.h"
#include "catalogue/ModbusPar.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/XmlParse.h"

using namespace Dravenco;
namespace fs = std::filesystem;

namespace {

const char* const kTokens[] = {
    "CTW_XH_Parameter", "CTW_XH_Description", "CTW_XH_Minimum", "CTW_XH_Maximum", "CTW_XH_Default", "CTW_XH_Unit",
    "CTW_XH_Actual",    "CTW_Status",         "CTW_Alarm",      "CTW_Active",     "CTW_OK",         "CTW_Cancel",
    "CTW_Default",      "CTW_Refresh",        "CTW_IE_none",    "CTW_LS_no_link",
};

const char* const kTables[] = {
    "chkGroup.xml", "chkGroupSub.xml", "chkRem.xml",      "chkParam.xml",    "chkCommand.xml",
    "chkAlarm.xml", "chkInstr.xml",    "chkInstrPar.xml", "chkInstrCom.xml", "chkInstrAl.xml",
    "chkMbp.xml",   "chkInsMB.xml",    "chkInsMbp.xml",
};

// A program folder of one fuzzing process: a small dictionary, and every
// catalogue table a link to the one input file. Removed when the process ends.
struct ScratchFolder {
    ScratchFolder() : path(fs::temp_directory_path() / ("x571m-fuzz-catalogue-" + std::to_string(getpid()))) {
        const fs::path xml = path / "XML";
        fs::create_directories(xml);
        std::ofstream(xml / "tblLng.xml") << "<t><lng><lngId>xx</lngId><lngLoc>x</lngLoc></lng></t>";
        std::ofstream list(xml / "tblToTranslate.xml");
        std::ofstream texts(xml / "chkTrTo_xx.xml");
        list << "<t>";
        texts << "<t>";
        for (const char* token : kTokens) {
            list << "<tokId>" << token << "</tokId>";
            texts << "<trTok><tokRef>" << token << "</tokRef><tokTr>" << token << "</tokTr></trTok>";
        }
        list << "</t>";
        texts << "</t>";
        for (const char* table : kTables) fs::create_symlink(Input(), xml / table);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path Input() const { return path / "input.xml"; }

    fs::path path;
};

template <typename Load>
void Attempt(Load load) {
    try {
        load();
    } catch (const XMLError&) {
    } catch (const InstrError&) {
    } catch (const AlError&) {
    } catch (const InsMBError&) {
    } catch (const DictError&) {
    } catch (const std::runtime_error&) {  // a wrong type token, a missing field, a number a measure refuses
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static XmlPlatformUse keepAlive;
    static const ScratchFolder folder = [] {
        ErrorLogStream.RedirectToFile("/dev/null");
        ActivityLogStream.RedirectToFile("/dev/null");
        return ScratchFolder();
    }();
    static const bool dictionary = LoadDictionary(folder.path.wstring(), false);
    if (!dictionary) throw std::logic_error("the fuzzing dictionary does not load");

    std::ofstream(folder.Input(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::wstring root = folder.path.wstring();
    Attempt([&] { LoadGroupTable(root, true); });
    Attempt([&] { LoadGroupSubTable(root, true); });
    Attempt([&] { LoadRemTable(root, true); });
    Attempt([&] { LoadParTable(root, true); });
    Attempt([&] { LoadComTable(root, true); });
    Attempt([&] { LoadInstrTables(root, true); });
    Attempt([&] { LoadMbpTable(root, true); });
    Attempt([&] { LoadInsMBTables(root, true); });
    return 0;
}
