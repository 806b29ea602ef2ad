/*
 * Serialises a DOM document and writes the bytes to a file, and logs a tree node by node.
 * WriteXmlFile builds the whole output in memory and calls WriteFileSafely only when serialisation
 * has ended, so an exception on the way leaves the target file as it was. A failed write, an
 * XMLException or a lack of memory in the parser library ends in a log line and false.
 */
#include "core/XmlWrite.h"


#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "core/FileHelpers.h"
#include "core/LogStreams.h"
#include "core/SafeFileWrite.h"
#include "core/TextConvert.h"
#include "core/XmlText.h"

namespace Dravenco {

using namespace xercesc;

namespace {

// Releases whatever was created when WriteXmlFile is left, by return or by exception; the members
// start null, so the serializer is released even if no output came about.
struct SerializerParts {
    ~SerializerParts() {
        if (output) output->release();
        if (serializer) serializer->release();
    }
    DOMLSSerializer* serializer = nullptr;
    DOMLSOutput* output = nullptr;
};

// A setting the serializer does not support is skipped, since setting it regardless would throw.
void SetIfPossible(DOMConfiguration& config, const XMLCh* feature, bool value) {
    if (config.canSetParameter(feature, value)) config.setParameter(feature, value);
}

}  // namespace

bool WriteXmlFile(DOMDocument* document, std::wstring path) {
    try {
        static const XMLCh featuresLS[] = u"LS";
        auto* implementation =
            static_cast<DOMImplementationLS*>(DOMImplementationRegistry::getDOMImplementation(featuresLS));
        SerializerParts parts;
        parts.serializer = implementation->createLSSerializer();
        DOMConfiguration& config = *parts.serializer->getDomConfig();
        SetIfPossible(config, XMLUni::fgDOMWRTSplitCdataSections, true);
        SetIfPossible(config, XMLUni::fgDOMWRTDiscardDefaultContent, true);
        // No indentation is added, so the text nodes come out as they stand in the document.
        SetIfPossible(config, XMLUni::fgDOMWRTFormatPrettyPrint, false);
        SetIfPossible(config, XMLUni::fgDOMWRTBOM, false);

        // Serialised into memory and written by the program, so that the
        // UTF-8 name reaches the file system unchanged.
        MemBufFormatTarget target;
        parts.output = implementation->createLSOutput();
        parts.output->setByteStream(&target);
        parts.serializer->write(document, parts.output);

        std::string reason;
        // A view into target's own buffer, valid while target lives and is not written to again.
        const std::string_view bytes(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
        if (!WriteFileSafely(WidePath(path), bytes, reason)) {
            LogError(L"Error writing XML file:'" + path + L"'. " + StrToWStr(reason) + L"\n");
            return false;
        }
        return true;
    } catch (const OutOfMemoryException&) {
        LogError(L"OutOfMemoryException\n");
    } catch (const XMLException& e) {
        LogError(L"Error during creation of output transcoder:" + XmlToWide(e.getMessage()) + L"\n");
    }
    return false;
}

void DumpDomNode(const DOMNode* node, bool recurse) {
    LogActivity(L"Name = " + XmlToWide(node->getNodeName()) + L" - type = " +
                std::to_wstring(node->getNodeType()) + L"\n");
    if (!recurse) return;
    // Each level of the tree takes one level of the call stack.
    for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling())
        DumpDomNode(child, true);
}

}  // namespace Dravenco
