#pragma once
// One value inside a document or settings archive: its plain text as the
// element "v". Counters are stored as plain counts and bits as 0 or 1.
#include <boost/any.hpp>
#include <boost/archive/xml_wiarchive.hpp>
#include <boost/archive/xml_woarchive.hpp>

#include "catalogue/RTTypePure.h"

namespace Dravenco {

void SaveValueText(boost::archive::xml_woarchive& archive, const RTTypePure& type, const boost::any& value);
// A text without a number leaves the value as it was; an archive that cannot be
// read here throws its own exception, also before the value is touched.
void LoadValueText(boost::archive::xml_wiarchive& archive, const RTTypePure& type, boost::any& value);

}  // namespace Dravenco
