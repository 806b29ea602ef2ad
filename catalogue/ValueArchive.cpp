/*
 * Carries one value through an XML archive as text, leaving the conversion to the value's own
 * type; saving and loading must name the same element, or the archive cannot be read back.
 */
#include "catalogue/ValueArchive.h"

#include <string>

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include "catalogue/ValueText.h"

namespace Dravenco {

void SaveValueText(boost::archive::xml_woarchive& archive, const RTTypePure& type, const boost::any& value) {
    const std::wstring text = ToWString(type, value);
    archive << boost::serialization::make_nvp("v", text);
}

void LoadValueText(boost::archive::xml_wiarchive& archive, const RTTypePure& type, boost::any& value) {
    std::wstring text;
    archive >> boost::serialization::make_nvp("v", text);
    FromWString(type, text, value);
}

}  // namespace Dravenco
