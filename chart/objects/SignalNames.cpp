/*
 * Stores and loads the texts of a signal; both operators must go through the same fields in the
 * same order.
 */
#include "chart/objects/SignalNames.h"

CArchive& operator<<(CArchive& archive, const CSignalNames& names) {
    archive << names.name;
    for (const Quantity* quantity : {&names.x, &names.y})
        archive << quantity->baseUnit << quantity->longName << quantity->label;
    return archive;
}

CArchive& operator>>(CArchive& archive, CSignalNames& names) {
    archive >> names.name;
    for (Quantity* quantity : {&names.x, &names.y}) {
        archive >> quantity->baseUnit >> quantity->longName >> quantity->label;
        // Otherwise the display unit would still belong to the texts before loading.
        quantity->ResetScaling();
    }
    return archive;
}
