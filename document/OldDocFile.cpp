#include "document/OldDocFile.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#include "document/DocFile.h"
#include "document/DviDocF.h"
#include "document/DviDocIStd.h"
#include "document/Passwords.h"
#include "core/CaughtException.h"
#include "core/Dictionary.h"
#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/SafeFileWrite.h"
#include "core/StoredBytes.h"
#include "core/TimeStamps.h"
#include "core/UserPrompts.h"
#include "core/Utf8WStreamBuf.h"
#include "network/InstrNet.h"
#include "network/InstrNetOpt.h"
#include "network/OldFormat.h"
#include "platform/binarchive/ArchiveFonts.h"
#include "platform/binarchive/BinArchive.h"

namespace Dravenco {
namespace {

// The three fonts, each after its colour, in the narrow or the wide form.
void WriteFonts(BinWriter& ar, const DviDocIMFC& mfc, const GraphOptions& gO,
                void (*write)(BinWriter&, const LogFontW&)) {
    ar.Colour(static_cast<uint32_t>(mfc.oRGB_.Ref()));
    write(ar, mfc.oLF_.Ref());
    ar.Colour(static_cast<uint32_t>(mfc.sRGB_.Ref()));
    write(ar, mfc.sLF_.Ref());
    ar.Colour(static_cast<uint32_t>(gO.gRGB_.Ref()));
    write(ar, gO.gLF_.Ref());
}

void ReadFonts(BinReader& ar, DviDocIMFC& mfc, GraphOptions& gO, LogFontW (*read)(BinReader&)) {
    mfc.oRGB_ = ar.Colour();
    mfc.oLF_ = read(ar);
    mfc.sRGB_ = ar.Colour();
    mfc.sLF_ = read(ar);
    gO.gRGB_ = ar.Colour();
    gO.gLF_ = read(ar);
}

void WriteGraph(BinWriter& ar, const GraphOptions& gO) {
    ar.Float(gO.gphLTh_.Ref());
    ar.Float(gO.gphDAg_.Ref());
    ar.Bool(gO.gphDRA_.Ref());
    ar.Bool(gO.gphRSp_.Ref());
    ar << gO.dteFmt_.Ref().text;
    ar << gO.gphNFm_.Ref();
}

void ReadGraph(BinReader& ar, GraphOptions& gO) {
    gO.gphLTh_ = ar.Float();
    gO.gphDAg_ = ar.Float();
    gO.gphDRA_ = ar.Bool();
    gO.gphRSp_ = ar.Bool();
    gO.dteFmt_ = CStringText{ar.Text()};
    gO.gphNFm_ = ar.Text();
}

// D25 and D26: the password, the wide fonts with their colours, the graph
// options and the language.
void WriteCurrent(BinWriter& ar, const OldDocForm& form, const std::wstring& storedPass) {
    ar << storedPass;
    WriteFonts(ar, form.mfc, form.gph.gO, WriteFontW);
    WriteGraph(ar, form.gph.gO);
    ar.UInt32(form.lng);
}

void ReadCurrent(BinReader& ar, OldDocForm& form) {
    form.storedPass = ar.String();
    ReadFonts(ar, form.mfc, form.gph.gO, ReadFontW);
    ReadGraph(ar, form.gph.gO);
    form.lng = ar.UInt32();
}

// Reads into the form, or into a copy that is dropped.
template <class Read>
void ReadPart(OldDocForm& form, bool load, Read read) {
    if (load) return read(form);
    OldDocForm scratch;
    read(scratch);
}

void ReadNetPart(OldDocForm& form, BinReader& ar, int version, bool load) {
    if (version >= kOldFormatFirstNodes) return Serialize(form.options, *form.net, ar, version, load);
    // Files of these versions end with a network this program cannot read:
    // they open with their options and no instruments.
    try {
        Serialize(form.options, *form.net, ar, version, load);
    } catch (const OldFormatRefused& refused) {
        Prompts().MessageBox(Utf8ToWide(refused.what()));
    }
}

bool SamePath(const std::wstring& a, const std::wstring& b) {
    std::error_code ignored;
    return std::filesystem::weakly_canonical(WidePath(a), ignored) == std::filesystem::weakly_canonical(WidePath(b), ignored);
}

void LogOldFormatError(const std::wstring& what) {
    LogError(LogTimeStamp() + L" Error in DviDocIHlp::SerializeOld! what= " + what + L"\n");
}

}  // namespace

OldDocForm::OldDocForm() : loaded(std::make_unique<InstrNet>()), net(loaded.get()) {}
OldDocForm::~OldDocForm() = default;

void SerializeOld(OldDocForm& form, BinWriter& ar) {
    // Only an empty password has a stored form that this format holds.
    const std::wstring pass = ScramblePass(form.storedPass.value_or(L""), DviDocPassVer(24));
    ar.Int32(kOldDocWrittenVersion);
    ar << pass;
    WriteFonts(ar, form.mfc, form.gph.gO, WriteFontA);
    Serialize(form.options, *form.net, ar, 22);
    WriteGraph(ar, form.gph.gO);
    Serialize(form.options, *form.net, ar, 23);
    ar.UInt32(form.lng);
    Serialize(form.options, *form.net, ar, 24);
    WriteCurrent(ar, form, ScramblePass(form.storedPass.value_or(L""), DviDocPassVer(26)));
    Serialize(form.options, *form.net, ar, 25);
    Serialize(form.options, *form.net, ar, 26);
}

int SerializeOld(OldDocForm& form, BinReader& ar) {
    const int version = ar.Int32();
    LoadOld(form, ar, std::min(version, kOldDocWrittenVersion), true);
    return version;
}

void LoadOld(OldDocForm& form, BinReader& ar, int version, bool load) {
    if (version < kOldFormatOldest || version > kOldFormatNewest) throw OldFormatRefused();
    if (version == 20) {
        ReadPart(form, load, [&](OldDocForm& into) { ReadFonts(ar, into.mfc, into.gph.gO, ReadFontA); });
    } else if (version == 21 || version == 22) {
        ReadPart(form, load, [&](OldDocForm& into) {
            into.storedPass = ar.String();
            ReadFonts(ar, into.mfc, into.gph.gO, ReadFontA);
        });
    } else if (version == 23 || version == 24) {
        LoadOld(form, ar, version - 1, load);
        if (version == 23) {
            ReadPart(form, load, [&](OldDocForm& into) { ReadGraph(ar, into.gph.gO); });
        } else {
            ReadPart(form, load, [&](OldDocForm& into) { into.lng = ar.UInt32(); });
        }
    } else if (version == 25) {
        LoadOld(form, ar, 24, false);
        if (!load) return;
        ReadCurrent(ar, form);
    } else if (version == 26) {
        LoadOld(form, ar, 25, false);
        ReadPart(form, load, [&](OldDocForm& into) { ReadCurrent(ar, into); });
        ReadNetPart(form, ar, 25, false);
    }
    ReadNetPart(form, ar, version, load);
}

std::string WriteOldDocument(DviDocF& document) {
    DviDocIStd& std = *document.GetPIStd();
    if (!std.Pass().empty())
        throw std::runtime_error(
            "a document with a user password cannot be saved as a .dvi file: the program keeps the password only "
            "in a form that file cannot hold. Save it as a .dvid file, or remove the user password first");
    InstrNetOpt& network = *std.PINO();
    OldDocForm form;
    form.gph = document.GetPIGph();
    form.mfc = document.GetPIMFC();
    form.lng = std.Lng();
    form.options = network.NetO();
    form.net = &network.NCPIN();
    // The executor stores due times while it runs: the nodes are read under the lock.
    const std::lock_guard lock(network.NetLock());
    BinWriter archive(maxStoredFileBytes);
    SerializeOld(form, archive);
    return archive.Bytes();
}

int ReadOldDocument(DviDocF& document, BinReader& archive) {
    DviDocIStd& std = *document.GetPIStd();
    OldDocForm form;
    form.gph = document.GetPIGph();
    form.mfc = document.GetPIMFC();
    form.lng = std.Lng();
    form.options = std.PINO()->NetO();
    const int version = SerializeOld(form, archive);
    // Every writer of these versions ends its file with the document: more
    // bytes are damage, and would be lost at the next save. Older versions
    // end with a network this program does not read, newer ones with what
    // it does not know yet.
    if (version >= kOldFormatFirstNodes && version <= kOldDocWrittenVersion && archive.Left() != 0)
        throw std::runtime_error("the file holds " + std::to_string(archive.Left()) +
                                 (archive.Left() == 1 ? " byte" : " bytes") + " after the end of the document: it is damaged");
    // The stored forms that the file's version used, turned into the hash the program keeps.
    std::optional<std::wstring> pass;
    if (form.storedPass) pass = HashOfStoredPassword(std::move(*form.storedPass), DviDocPassVer(std::min(version, 26)));
    document.GetPIGph() = std::move(form.gph);
    document.GetPIMFC() = std::move(form.mfc);
    if (pass) std.PassSet(*pass);
    std.LngSet(form.lng);
    // The format keeps no copy links: there is nothing to repair, and a
    // repair would copy every node's options once more.
    ReplaceNetAsRead(document.GetPIStd(), [&] {
        InstrNetOpt& network = *std.PINO();
        network.NCPIN().Map() = std::move(form.net->Map());
        network.NetO(form.options);
        network.InvalidateLoop();
    });
    std.IsModifSet(false);
    return version;
}

bool OldSerialize(DviDocF& document, const std::wstring& path, bool save) {
    if (save) {
        const bool overNetless = !document.NetlessOrigin().empty() && SamePath(document.NetlessOrigin(), path);
        if (overNetless &&
            Prompts().AskYesNoCancel(L"The file " + path +
                                     L" holds its instruments in a form this program cannot read. Saving replaces "
                                     L"the file, and those instruments are lost. Save anyway?") != Answer::yes)
            return false;
        const std::string bytes = WriteOldDocument(document);
        std::string error;
        if (!WriteFileSafely(WidePath(path), bytes, error)) {
            LogOldFormatError(Utf8ToWide(error) + L" (" + path + L")");
            throw DocFileFailure(Utf8ToWide(error));
        }
        if (overNetless) document.NetlessOrigin().clear();
        return true;
    }
    StoredBytes bytes;
    std::wstring error;
    if (!ReadStoredFile(path, bytes, error)) throw std::runtime_error(WideToUtf8(error));
    try {
        BinReader archive(bytes);
        const int version = ReadOldDocument(document, archive);
        document.NetlessOrigin() = version < kOldFormatFirstNodes ? path : L"";
    } catch (const std::bad_alloc&) {
        throw std::runtime_error(WideToUtf8(OutOfMemoryText(bytes.View().size())));
    } catch (...) {
        // Whatever the reader refused is said as the portable reader says it,
        // once, by the open's own message.
        const std::wstring what = CaughtExceptionText();
        LogOldFormatError(what + L" (" + path + L")");
        throw DocFileFailure(Translate(L"CTW_Doc_damaged", {what}));
    }
    return true;
}

}  // namespace Dravenco
