// The library's archive templates made for the document's reader and writer,
// in one place: their implementation files may be included once per unit.
#include <boost/archive/impl/archive_serializer_map.ipp>
#include <boost/archive/impl/basic_xml_iarchive.ipp>
#include <boost/archive/impl/basic_xml_oarchive.ipp>
#include <boost/archive/impl/xml_wiarchive_impl.ipp>
#include <boost/archive/impl/xml_woarchive_impl.ipp>

#include "network/DocIArchive.h"
#include "network/DocOArchive.h"

namespace boost::archive {
template class detail::archive_serializer_map<Dravenco::DocIArchive>;
template class detail::archive_serializer_map<Dravenco::DocOArchive>;
template class basic_xml_iarchive<Dravenco::DocIArchive>;
template class basic_xml_oarchive<Dravenco::DocOArchive>;
template class xml_wiarchive_impl<Dravenco::DocIArchive>;
template class xml_woarchive_impl<Dravenco::DocOArchive>;
}  // namespace boost::archive
