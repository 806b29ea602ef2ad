// Any bytes as a settings file, for an instrument of each network: the load
// either refuses the file or gives one value per settable parameter, which a
// save writes and a load gives back. Never a crash, a leak or a hang.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <boost/archive/xml_wiarchive.hpp>
#include <boost/archive/xml_woarchive.hpp>

#include "catalogue/InstrParCodec.h"
#include "catalogue/LoadXMLResources.h"
#include "catalogue/MbpCodec.h"
#include "catalogue/ValueText.h"
#include "core/LogStreams.h"
#include "core/XmlArchiveEnd.h"
#include "core/Utf8WStreamBuf.h"
#include "network/MBNd.h"
#include "network/Node.h"
#include "network/SettingsFiles.h"

using namespace Dravenco;

namespace {

void LoadCatalogue() {
    static const bool loaded = [] {
        ErrorLogStream.RedirectToFile("/dev/null");
        ActivityLogStream.RedirectToFile("/dev/null");
        return LoadXMLResourcesCatch(Utf8ToWide(X571M_SOURCE_DIR), false).empty();
    }();
    if (!loaded) __builtin_trap();
}

template <typename NodeT, typename Load>
bool Attempt(const NodeT& node, const std::string& utf8, std::vector<boost::any>& values, Load load) {
    try {
        Utf8WideIStream in(utf8);
        boost::archive::xml_wiarchive archive(in, boost::archive::no_codecvt);
        std::vector<boost::any> read;
        if (!load(archive, node, read)) return false;
        CheckXmlArchiveEnd(in);
        values = read;
        return true;
    } catch (...) {
        return false;
    }
}

template <typename NodeT, typename Pars, typename Save, typename Load, typename TypeOf>
void Check(const NodeT& node, const Pars& settable, const std::string& utf8, Save save, Load load, TypeOf typeOf) {
    std::vector<boost::any> values;
    if (!Attempt(node, utf8, values, load)) return;
    if (values.size() != settable.size()) __builtin_trap();
    std::wostringstream out;
    {
        boost::archive::xml_woarchive archive(out, boost::archive::no_codecvt);
        save(archive, node, values);
    }
    std::vector<boost::any> again;
    if (!Attempt(node, WideToUtf8(out.str()), again, load)) __builtin_trap();
    for (size_t i = 0; i < values.size(); ++i)
        if (ToWString(typeOf(*settable[i]), values[i]) != ToWString(typeOf(*settable[i]), again[i])) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LoadCatalogue();
    static const Node pump(L"KM30");
    static const MBNd meter(L"XM1");
    // The program reads a settings file only once it is all UTF-8.
    const std::string utf8 = WideToUtf8(Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size)));
    Check(pump, JustSet(pump.NodeInstr().GetIP()), utf8, SaveSafeSettings, LoadSafeSettings,
          [](const InstrParPure& par) -> const RTTypePure& { return par.RTTPure(); });
    Check(meter, JustSet(meter.NodeInsMB().GetIP()), utf8, SaveSafeSettinMB, LoadSafeSettinMB,
          [](const MbpPure& par) -> const RTTypePure& { return par.MRTPure(); });
    return 0;
}
