/*
 * Builds, compares and stores signal identifiers. One Serialize serves both directions and reads
 * two layouts: an older one that starts with the signal number, and the current one that starts
 * with a marker and a version and ends with the node.
 */
#include "record/signal/SignalID.h"

#include "platform/base/Archive.h"

namespace {

/// Stands where the form without a version has its signal number.
constexpr std::int32_t kVersionMarker = -2;
constexpr std::int32_t kArchiveVersion = 1;

}  // namespace

CSignalID CSignalID::Make(int recordId, int number, ValueType valueType, std::int16_t node) {
    return {number, recordId, 0, valueType, ValueComponent::Whole, 0, node};
}

bool CSignalID::operator==(const CSignalID& other) const {
    return number == other.number && recordId == other.recordId && extra == other.extra &&
           valueType == other.valueType && node == other.node;
}

bool CSignalID::IsValid() const {
    return number != -1 && recordId != -1 && extra != -1 && valueType != ValueType::Unset;
}

void CSignalID::Serialize(CArchive& archive) {
    // Storing writes this marker; loading overwrites it with what the archive holds, either the
    // marker or an old signal number.
    std::int32_t first = kVersionMarker;
    std::int32_t version = kArchiveVersion;
    archive.Exchange(first);
    if (first == kVersionMarker) {
        archive.Exchange(version, number);
    } else {
        // Keeps the node at the end from being read. It is set here because the object may still
        // hold an earlier one.
        version = -1;
        number = first;
        node = kNoNode;
    }
    archive.Exchange(recordId, valueType, component, extra, order);
    if (version > 0)
        archive.Exchange(node);
}
