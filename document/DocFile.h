#pragma once
// The portable document file (".dvid"): one wide XML archive whose top element
// "dviDocF_" holds the graph options, the view fonts and colours, and the
// standard interface with its passwords, language, display options and network.
#include <ostream>
#include <string>

namespace Dravenco {

class DviDocF;
class StoredBytes;

// Throws on any failure.
void WriteDocument(DviDocF& document, std::wostream& out);
// All or nothing: the document changes only when the whole archive has been
// read and checked. `bytes` are the file as stored, all UTF-8 (ReadUtf8Text
// sees to that); the memory of the bytes read goes back as the reading goes
// on. Throws on any failure.
void ReadDocument(DviDocF& document, StoredBytes& bytes);

// Saves (safely: a failure leaves the previous file as it was) or loads the
// file; false on failure, with a line in the error log. A document larger
// than the readers take throws StoredFileTooLarge before the file is
// touched, so that the save's own message tells why.
bool PortableSerialize(DviDocF& document, const std::wstring& path, bool save);

}  // namespace Dravenco
