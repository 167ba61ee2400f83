/*
 * Compares display attributes and archives them. The drawing type is archived although the
 * comparison leaves it out, so equal objects can still differ in it.
 */
#include "record/signal/GraphicInfo.h"

#include "platform/base/Archive.h"

bool CGraphicInfo::operator==(const CGraphicInfo& other) const {
    return attributes == other.attributes && color == other.color && style2 == other.style2 && style3 == other.style3 &&
           style4 == other.style4;
}

void CGraphicInfo::Serialize(CArchive& archive) {
    std::int32_t version = 1;
    archive.Exchange(version, attributes, color, drawingType, style2, style3, style4);
}
