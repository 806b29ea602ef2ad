#pragma once
// The portable document file (".dvid"): one wide XML archive whose top element
// "dviDocF_" holds the graph options, the view fonts and colours, and the
// standard interface with its passwords, language, display options and network.
#include <ostream>
#include <string>

namespace Dravenco {

class DviDocF;

// Throws on any failure.
void WriteDocument(DviDocF& document, std::wostream& out);
// All or nothing: the document changes only when the whole archive has been
// read and checked. Throws on any failure.
void ReadDocument(DviDocF& document, std::wstring text);

// Saves (safely: a failure leaves the previous file as it was) or loads the
// file; false on failure, with a line in the error log.
bool PortableSerialize(DviDocF& document, const std::wstring& path, bool save);

}  // namespace Dravenco
