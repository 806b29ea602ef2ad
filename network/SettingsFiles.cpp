/*
 * Stores one instrument's settable values as an XML archive and reads them back, choosing the path
 * by file dialog. SaveSettings and LoadSettings pass a record function to SaveFile or LoadFile,
 * which handle the dialog, the size limit and error reports. The record function moves the values
 * through a record whose model code goes first, since that code selects the parameter table by
 * which the values are then written or read.
 */
#include "network/SettingsFiles.h"

#include <exception>
#include <functional>
#include <string>
#include <stdexcept>

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/tracking.hpp>

#include "catalogue/InsMBTables.h"
#include "catalogue/InstrParCodec.h"
#include "catalogue/InstrPar.h"
#include "catalogue/InstrTables.h"
#include "catalogue/MbpCodec.h"
#include "catalogue/ModbusPar.h"
#include "core/Assertion.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/SafeTextSave.h"
#include "core/TimeStamps.h"
#include "core/Tokens.h"
#include "core/UserPrompts.h"
#include "core/XmlArchiveEnd.h"
#include "core/XmlArchiveIds.h"
#include "core/Utf8TextStreams.h"
#include "core/Utf8WStreamBuf.h"
#include "network/MBNd.h"
#include "network/Node.h"

namespace Dravenco {
namespace {

using boost::serialization::make_nvp;

// Pads to three digits by adding 1000 and dropping the first character: 7 gives "1007", then
// "007". This holds for addresses 0 to 999.
std::wstring AddressField(int address) { return std::to_wstring(address + 1000).substr(1); }

// A settings file holds one short value per settable parameter, some 40 bytes
// each: thousands of parameters fit. The library's reader takes some twenty
// times a file's size in memory, so no larger file is written or read.
constexpr std::uintmax_t kMostSettingsFileBytes = std::uintmax_t{1} << 20;

// The body both records share: the count is the model's, never the file's.
template <class Archive, typename Pars, typename Values>
void SerializeValues(Archive& ar, const Pars& settable, Values& values) {
    int size = static_cast<int>(settable.size());
    // Loading starts from a fresh set built for the model's settable parameters, so each value
    // exists before the loop fills it. Saving leaves the caller's values alone.
    if constexpr (Archive::is_loading::value) values = NewValue(settable);
    DRAVENCO_ASSERT(size == static_cast<int>(values.size()), L"size==set_.size()");
    ar& make_nvp("size", size);
    // On loading, the line above has replaced size with the file's count. With 12 settable
    // parameters and a file that says 10, this throws before any value is read, so a wrong count
    // never drives the loop.
    if (size != static_cast<int>(values.size()))
        throw std::runtime_error(WideToUtf8(
            OwnText(CTW_Settings_count_mismatch, {std::to_wstring(size), std::to_wstring(values.size())})));
    // Values pair with parameters by position alone, so both directions must walk the settable
    // parameters in the same order.
    for (size_t i = 0; i < settable.size(); ++i) serialize(ar, *settable[i], values[i], 0);
}

}  // namespace

struct SafeSettings {
    std::wstring code_;
    InstrParValues set_;

    template <class Archive>
    void serialize(Archive& ar, unsigned) {
        // The names given to make_nvp become XML tags that the Boost reader compares, so renaming
        // one makes existing files unreadable.
        ar& make_nvp("code_", code_);
        // The table comes from code_, which on loading has only just been read; serialized the
        // other way round, the lookup would run on an empty code.
        SerializeValues(ar, JustSet(GetInstr(code_).GetIP()), set_);
    }
};

// The Modbus counterpart, with its own tags and model table, so neither kind of record can be read
// as the other.
struct SafeSettinMB {
    std::wstring cdMB_;
    InsMBParValues set_;

    template <class Archive>
    void serialize(Archive& ar, unsigned) {
        ar& make_nvp("cdMB_", cdMB_);
        SerializeValues(ar, JustSet(GetInsMB(cdMB_)->GetIP()), set_);
    }
};

}  // namespace Dravenco

// The macro specializes a Boost template and so must stand at global scope, which is why the
// namespace closes here and reopens below. The records are locals archived by value, so they need
// no object tracking.
BOOST_CLASS_TRACKING(Dravenco::SafeSettings, boost::serialization::track_never)
BOOST_CLASS_TRACKING(Dravenco::SafeSettinMB, boost::serialization::track_never)

namespace Dravenco {
namespace {

void SaveFile(const std::wstring& proposedName, const std::function<void(boost::archive::xml_woarchive&)>& write,
              const std::wstring& where) {
    const std::wstring path = Prompts().PickFile({true, proposedName + L".dvis", ExtensionFilter(L"dvis")});
    if (path.empty()) return;
    std::wstring error;
    bool saved = false;
    try {
        saved = SaveWideTextSafely(
            path,
            [&](std::wostream& out) {
                // The archive must be destroyed before the lambda returns, because its destructor
                // writes the closing XML tag. The no_codecvt flag keeps Boost from installing its
                // own character conversion on the stream.
                boost::archive::xml_woarchive archive(out, boost::archive::no_codecvt);
                write(archive);
            },
            error, kMostSettingsFileBytes);
    } catch (const StoredFileTooLarge& refused) {
        // An oversized file is refused by exception, other failures through error; saved stays
        // false here, so both reach the same report below.
        error = Utf8ToWide(refused.what());
    }
    if (saved) return;
    LogError(LogTimeStamp() + where + L" what= " + error + L" (" + path + L")\n");
    Prompts().MessageBox(error);
}

bool LoadFile(const std::function<bool(boost::archive::xml_wiarchive&)>& readRecord, const std::wstring& where) {
    const std::wstring path = Prompts().PickFile({false, L"", ExtensionFilter(L"dvis")});
    if (path.empty()) return false;
    std::wstring problem;
    try {
        StoredBytes bytes;
        std::wstring error;
        if (!ReadUtf8Text(path, bytes, error, kMostSettingsFileBytes))
            throw std::runtime_error("impossible to open the input stream: " + WideToUtf8(error));
        // Runs on the raw bytes, before the Boost archive is constructed and starts parsing them.
        CheckXmlArchiveIds(bytes.View());
        Utf8WideIStream in(bytes);
        boost::archive::xml_wiarchive archive(in, boost::archive::no_codecvt);
        // The answer is kept until the end of the archive has been checked, so a damaged tail is
        // reported even when the model does not match.
        const bool read = readRecord(archive);
        CheckXmlArchiveEnd(in);
        if (read) return true;
        // Another model's file is an operator's mistake: it is shown but, unlike the exceptions
        // below, not logged.
        problem = L"The settings file belongs to another instrument model.";
    } catch (const std::exception& e) {
        problem = Utf8ToWide(e.what());
        LogError(LogTimeStamp() + where + L" what= " + problem + L" (" + path + L")\n");
    } catch (...) {
        problem = L"The settings file could not be read.";
        LogError(LogTimeStamp() + where + L"\n");
    }
    Prompts().MessageBox(problem);
    return false;
}

}  // namespace

std::wstring DefaultSettingsFileName(const Node& n, int add) {
    return AddressField(add) + L"_" + n.NodeInstr().Code() + L"_" + FileTimeStamp();
}

std::wstring DefaultSettingsFileName(const MBNd& n, int add, int sad) {
    return AddressField(add) + L"_" + AddressField(sad) + L"_" + n.NodeInsMB().Code() + L"_" + FileTimeStamp();
}

bool SaveSafeSettings(boost::archive::xml_woarchive& archive, const Node& n, const InstrParValues& set) {
    const SafeSettings record{n.NodeInstr().Code(), set};
    archive << make_nvp("SafeSet", record);
    return true;
}

bool LoadSafeSettings(boost::archive::xml_wiarchive& archive, const Node& n, InstrParValues& set) {
    SafeSettings record;
    archive >> make_nvp("SafeSet", record);
    if (record.code_ != n.NodeInstr().Code()) return false;
    set = record.set_;
    return true;
}

bool SaveSafeSettinMB(boost::archive::xml_woarchive& archive, const MBNd& n, const InsMBParValues& set) {
    const SafeSettinMB record{n.NodeInsMB().Code(), set};
    archive << make_nvp("SfSetMB", record);
    return true;
}

bool LoadSafeSettinMB(boost::archive::xml_wiarchive& archive, const MBNd& n, InsMBParValues& set) {
    SafeSettinMB record;
    archive >> make_nvp("SfSetMB", record);
    if (record.cdMB_ != n.NodeInsMB().Code()) return false;
    set = record.set_;
    return true;
}

void SaveSettings(Node& n, int add, const InstrParValues& set) {
    SaveFile(DefaultSettingsFileName(n, add), [&](auto& archive) { SaveSafeSettings(archive, n, set); },
             L" Error in void DV::SaveSettings(Node& n,int add,const InstrParValuesC& set)!");
}

bool LoadSettings(Node& n, int, InstrParValues& set) {
    // A separate set is needed because LoadSafeSettings assigns its result before LoadFile checks
    // the archive's end. If that check throws, the caller's values are still untouched.
    InstrParValues read;
    if (!LoadFile([&](auto& archive) { return LoadSafeSettings(archive, n, read); },
                  L" Error in bool DV::LoadSettings(Node& n,int add,InstrParValues& set)!"))
        return false;
    set = std::move(read);
    return true;
}

void SaveSettings(MBNd& n, int add, int sad, const InsMBParValues& set) {
    SaveFile(DefaultSettingsFileName(n, add, sad), [&](auto& archive) { SaveSafeSettinMB(archive, n, set); },
             L" Error in void DV::SaveSettings(MBNd& n,int add,int sad,const InsMBParValuesC& set)!");
}

bool LoadSettings(MBNd& n, int, int, InsMBParValues& set) {
    InsMBParValues read;
    if (!LoadFile([&](auto& archive) { return LoadSafeSettinMB(archive, n, read); },
                  L" Error in bool DV::LoadSettings(MBNd& n,int add,int sad,InsMBParValues& set)!"))
        return false;
    set = std::move(read);
    return true;
}

}  // namespace Dravenco
