/*
 * Builds and takes apart the display name of a channel, and archives its description in a format
 * that has grown by version.
 */
#include "record/signal/ChannelInfo.h"

#include "platform/base/Archive.h"
#include "platform/base/Text.h"

namespace {

constexpr std::int32_t kArchiveVersion = 3;
constexpr std::string_view kExtensionPlaceholder = "%s";

bool IsTemplate(std::string_view name) {
    return name.find(kExtensionPlaceholder) != std::string_view::npos;
}

}  // namespace

std::string CChannelInfo::GetChannelName() const {
    return IsTemplate(name) ? ReplaceFirst(name, kExtensionPlaceholder, nameExtension) : name + nameExtension;
}

void CChannelInfo::SetChannelName(std::string_view displayName) {
    // With the extension "_rms", the display name "U1_rms" is stored as "U1". A name without the
    // extension is stored whole.
    if (!IsTemplate(name))
        name = nameExtension.empty() ? displayName : displayName.substr(0, displayName.find(nameExtension));
}

void CChannelInfo::Serialize(CArchive& archive) {
    std::int32_t version = kArchiveVersion;
    archive.Exchange(version, channelIndex, name, phase, circuitComponent, timeUnit, unit, nameExtension, factorA,
                     offsetB, skew, minimum, maximum, primary, secondary, primaryOrSecondary, binaryPhase, normalState,
                     timeSymbol, valueSymbol);
    // Fields of later versions follow the common ones. For older archives they get substitutes, so
    // that a reused object keeps no stale values; the name must be exchanged before it can stand
    // in for channelId.
    if (version >= 2)
        archive.Exchange(channelId);
    else
        channelId = name;
    if (version >= 3)
        archive.Exchange(spareValue);
    else
        spareValue = CChannelInfo().spareValue;
    signalId.Serialize(archive);
}
