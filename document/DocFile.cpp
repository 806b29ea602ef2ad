/*
 * Saves and loads a plant document as one XML archive by way of DocFileForm, which gathers what
 * the file holds. Saving fills the form from the document and writes it; loading fills a fresh
 * form and moves it into the document only after the archive has been read to its end. The
 * serialize templates serve both directions, so the order of their elements is the file format.
 * PortableSerialize chooses the direction, logs the failures it handles and reports them as
 * DocFileFailure.
 */
#include "document/DocFile.h"

#include <exception>
#include <memory>
#include <new>
#include <utility>
#include <string_view>

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/binary_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/version.hpp>

#include "document/DocDisplayOptions.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "document/Passwords.h"
#include "core/CaughtException.h"
#include "core/Dictionary.h"
#include "core/LogStreams.h"
#include "core/SafeTextSave.h"
#include "core/StoredBytes.h"
#include "core/Tokens.h"
#include "core/Utf8TextStreams.h"
#include "core/XmlArchiveEnd.h"
#include "core/XmlArchiveIds.h"
#include "core/TimeStamps.h"
#include "core/Utf8WStreamBuf.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "network/NetNodeByNode.h"
#include "network/NodeArchive.h"

namespace Dravenco {
namespace {

using boost::serialization::make_nvp;

// A size as the file holds it: an unsigned long under "ul".
struct WrapSize_t {
    size_t& size;
    template <class Archive>
    void serialize(Archive& ar, unsigned) {
        // Saving writes the size and assigns it back unchanged; loading overwrites the local value
        // and passes it on through the reference. A language index of 2 is stored as 2 in the
        // element "ul" inside "WrapSize_t_lng_".
        unsigned long stored = static_cast<unsigned long>(size);
        ar& make_nvp("ul", stored);
        size = static_cast<size_t>(stored);
    }
};

// The standard interface's stored members, gathered before a save and put in
// place only after a whole load.
struct DocStdForm {
    std::wstring pass;
    std::wstring passSup;
    size_t lng = 0;
    NoInitS<int, CI_Prg_Rows> prgRows_;
    NoInitS<bool, CB_Time_As_ddhhmmss> tm_dhms_;
    NetOptForm net;

    template <class Archive>
    void serialize(Archive& ar, unsigned version) {
        PassWrap user{pass};
        PassWrap supervisor{passSup};
        WrapSize_t language{lng};
        // Elements are read back by position, so putting a new one between these would make
        // existing files unreadable. Position is also what tells the two elements named "tm_dhms_"
        // apart.
        ar& make_nvp("PassWrap_pass_", user) & make_nvp("PassWrap_passSup_", supervisor) &
            make_nvp("WrapSize_t_lng_", language);
        ar& make_nvp("prgRows_", prgRows_) & make_nvp("tm_dhms_", tm_dhms_);
        // The network's element bears the time format's name: files have always had it so.
        ar& make_nvp("tm_dhms_", net);
        if (version > 0) AnySerIgnored(ar);
    }
};

struct DocFileForm {
    DviDocIGph gph;
    DviDocIMFC mfc;
    DocStdForm std;

    template <class Archive>
    void serialize(Archive& ar, unsigned version) {
        ar& make_nvp("pIGph_", gph) & make_nvp("pIMFC_", mfc) & make_nvp("pIStd_", std);
        // On loading, the version is the one stored in the file; on saving, the current one. This
        // class is at version 1, so a save goes through AnySerIgnored, while a version 0 file
        // skips it.
        if (version > 0) AnySerIgnored(ar);
    }
};

}  // namespace

template <class Archive>
void serialize(Archive& ar, LogFontW& font, unsigned) {
    // On loading, the font passed in only provides a buffer of the right size: the archive fills
    // it and the font is rebuilt from it. A save rebuilds the font from unchanged bytes.
    VUC bytes = LogFontToBytes(font);
    auto binary = boost::serialization::make_binary_object(bytes.data(), bytes.size());
    ar& make_nvp("bo", binary);
    font = LogFontFromBytes(bytes);
}

template <class Archive>
void serialize(Archive& ar, CStringText& text, unsigned) {
    ar& make_nvp("CStringAsWstring", text.text);
}

template <class Archive>
void serialize(Archive& ar, DviDocIGph& gph, unsigned version) {
    GraphOptions& gO = gph.gO;
    ar& make_nvp("gO.gLF_", gO.gLF_) & make_nvp("gO.gRGB_", gO.gRGB_) & make_nvp("gO.gphLTh_", gO.gphLTh_) &
        make_nvp("gO.gphDAg_", gO.gphDAg_) & make_nvp("gO.gphDRA_", gO.gphDRA_) & make_nvp("gO.gphRSp_", gO.gphRSp_) &
        make_nvp("gO.gphIsP_", gO.gphIsP_) & make_nvp("gO.dteFmt_", gO.dteFmt_) & make_nvp("gO.gphNFm_", gO.gphNFm_);
    if (version > 0) AnySerIgnored(ar);
}

template <class Archive>
void serialize(Archive& ar, DviDocIMFC& mfc, unsigned version) {
    ar& make_nvp("oLF_", mfc.oLF_) & make_nvp("sLF_", mfc.sLF_) & make_nvp("pLF_", mfc.pLF_) &
        make_nvp("oRGB_", mfc.oRGB_) & make_nvp("sRGB_", mfc.sRGB_) & make_nvp("pRGB_", mfc.pRGB_);
    if (version > 0) AnySerIgnored(ar);
}

}  // namespace Dravenco

// The macro specialises a Boost template, so it stands outside the namespace, and it must come
// before the archives below first use the class.
BOOST_CLASS_VERSION(Dravenco::DocFileForm, 1)

namespace Dravenco {

void WriteDocument(DviDocF& document, std::wostream& out) {
    DviDocIStd& std = *document.GetPIStd();
    InstrNetOpt& network = *std.PINO();
    // The executor stores due times while it runs: the nodes are repaired and
    // copied whole nodes at a time under the lock, so that polling never waits
    // for the whole plant, and written from the copy while the polling goes on.
    const NetAsOneState net = RepairAndCopyNet(network);
    DocFileForm form;
    form.gph = document.GetPIGph();
    form.mfc = document.GetPIMFC();
    form.std.pass = std.Pass();
    form.std.passSup = std.PassSup();
    form.std.lng = std.Lng();
    form.std.prgRows_ = std.PrgRows();
    form.std.tm_dhms_ = std.TimeAsDHMS();
    form.std.net.options = net.options;
    // The form only points at the copied nodes: net owns them and has to outlive the writing of
    // the archive.
    form.std.net.saved = net.nodes.get();
    DocOArchive archive(out, boost::archive::no_codecvt);
    archive << make_nvp("dviDocF_", static_cast<const DocFileForm&>(form));
}

void ReadDocument(DviDocF& document, StoredBytes& bytes) {
    DocFileForm form;
    {
        // The check needs the stored bytes, so it comes before the stream, whose reading gives
        // their memory back.
        CheckXmlArchiveIds(bytes.View());
        Utf8WideIStream in(bytes);
        DocIArchive archive(in, boost::archive::no_codecvt);
        archive >> make_nvp("dviDocF_", form);
        CheckXmlArchiveEnd(in);
    }
    DviDocIStd& std = *document.GetPIStd();
    document.GetPIGph() = std::move(form.gph);
    document.GetPIMFC() = std::move(form.mfc);
    // Both password setters mark the document as modified, which the last line undoes. The
    // language goes in through LngLoad because LngSet would also switch the program's dictionary
    // and post a signal.
    std.PassSet(form.std.pass);
    std.PassSupSet(form.std.passSup);
    std.LngLoad(static_cast<unsigned>(form.std.lng));
    std.PrgRowsSet(form.std.prgRows_.Ref());
    std.TimeAsDHMSSet(form.std.tm_dhms_.Ref());
    // ModifyNet would also mark the document as modified and run FixNet. Nodes and options change
    // under one hold of the network lock, so the watchdog cannot meet new nodes with old options.
    ReplaceNetAsRead(document.GetPIStd(), [&] {
        InstrNetOpt& network = *std.PINO();
        network.NCPIN().Map() = std::move(form.std.net.loaded->Map());
        network.NetO(form.std.net.options);
        network.InvalidateLoop();
    });
    std.IsModifSet(false);
}

bool PortableSerialize(DviDocF& document, const std::wstring& path, bool save) {
    std::wstring error;
    if (save) {
        if (SaveWideTextSafely(path, [&](std::wostream& out) { WriteDocument(document, out); }, error)) return true;
        LogError(LogTimeStamp() + L" Error in DviDocIHlp::PortableSerialize! what= " + error + L" (" + path + L")\n");
        throw DocFileFailure(error);
    }
    // Every step of the reading, the file's size included, fails here with
    // its line rather than ending the program.
    StoredBytes bytes;
    try {
        if (!ReadUtf8Text(path, bytes, error)) {
            LogError(LogTimeStamp() + L" Error in DviDocIHlp::PortableSerialize! cannot read " + path + L": " + error +
                     L"\n");
            throw DocFileFailure(error);
        }
        ReadDocument(document, bytes);
        return true;
    } catch (const DocFileFailure&) {
        // Already logged and worded above; without this handler the last one would report an
        // unreadable file as a damaged one.
        throw;
    } catch (const std::bad_alloc&) {
        error = OutOfMemoryText(bytes.View().size());
        LogError(LogTimeStamp() + L" Error in DviDocIHlp::PortableSerialize! " + error + L" (" + path + L")\n");
    } catch (const boost::archive::archive_exception& e) {
        // The archive's own words ("input stream error") say nothing to the
        // operator: the log keeps them, the box says it in the operator's language.
        LogError(LogTimeStamp() + L" Error in DviDocIHlp::PortableSerialize! what= " + Utf8ToWide(e.what()) + L"\n");
        error = Translate(L"CTW_Doc_damaged", {Translate(CTW_Doc_values_unreadable)});
    } catch (...) {
        const std::wstring what = CaughtExceptionText();
        LogError(LogTimeStamp() + L" Error in DviDocIHlp::PortableSerialize! what= " + what + L"\n");
        error = Translate(L"CTW_Doc_damaged", {what});
    }
    // The handlers that do not rethrow meet here with the operator's text in error.
    throw DocFileFailure(error);
}

}  // namespace Dravenco
