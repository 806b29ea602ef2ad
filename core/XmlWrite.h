#pragma once
// Writing a DOM document back to a file, and a debugging dump of a DOM tree.
#include <string>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMNode.hpp>

namespace Dravenco {

// Expects the caller to hold a use of the parser platform (XmlPlatformUse).
// Failures go to the error log; false when the file was not written.
bool WriteXmlFile(xercesc::DOMDocument* document, std::wstring path);

// The node's name and type to the activity log, then its children in document
// order when `recurse` is set.
void DumpDomNode(const xercesc::DOMNode* node, bool recurse);

}  // namespace Dravenco
