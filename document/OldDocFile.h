#pragma once
// The older binary document file (".dvi"): its versions 15 to 26 are read,
// and version 26 is written, which carries its data again in the forms of
// versions 22 to 24 before its own. Read into a form of its own first, so a
// file that fails leaves the document as it was.
#include <memory>
#include <optional>
#include <string>

#include "document/DocDisplayOptions.h"
#include "network/NetOpt.h"

namespace Dravenco {

class BinReader;
class BinWriter;
class DviDocF;
class InstrNet;

inline constexpr int kOldDocWrittenVersion = 26;

// What the file holds of a document.
struct OldDocForm {
    DviDocIGph gph;
    DviDocIMFC mfc;
    // The user password as the file stores it; none for versions without one.
    std::optional<std::wstring> storedPass;
    unsigned lng = 0;
    NetOpt options;
    // A new network for a load; a save points `net` at the live one.
    std::unique_ptr<InstrNet> loaded;
    InstrNet* net;

    OldDocForm();
    ~OldDocForm();
};

void SerializeOld(OldDocForm& form, BinWriter& archive);
// Returns the version the file gave.
int SerializeOld(OldDocForm& form, BinReader& archive);
// The document and network parts of one version, and those of the older
// versions it is built on.
void LoadOld(OldDocForm& form, BinReader& archive, int version, bool load);

// The whole file; a document with a user password throws, as does a network
// that cannot be stored, and a file that would be larger than the readers
// take (StoredFileTooLarge).
std::string WriteOldDocument(DviDocF& document);
// All or nothing; throws on any failure, bytes after the end of a document
// of the versions that end there included. Returns the file's version.
int ReadOldDocument(DviDocF& document, BinReader& archive);

// The older format's reader and writer for the document's open and save:
// false when the operator declined to save over a file whose instruments
// would be lost. Every failure throws its reason in words (a refused file,
// DocFileFailure, as damaged, with the reason logged): a file that cannot be
// read as a stored file (ReadStoredFile) or runs out of memory, a save that
// cannot keep the user password, would be larger than the readers take or
// cannot be written, so that the open's or the save's own message tells why.
bool OldSerialize(DviDocF& document, const std::wstring& path, bool save);

}  // namespace Dravenco
