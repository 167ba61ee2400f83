/*
 * Publishes an axis to automation hosts through a table that ties a number and a name to functions
 * of CQZAxis. A get, put or call from a host ends in the class's own getters and setters, so rules
 * such as the limits on Divisions live there and not here. Two small functions narrow values to
 * the short that the interface uses.
 */
#include "chart/objects/automation/InterfaceIds.h"
#include "chart/objects/axis/QZAxis.h"
#include "platform/ole/Dispatch.h"

namespace {

// Setting and loading both cap the count at 32767, the largest short, so the cast keeps its value.
short GetShortDivisions(const CQZAxis& axis) {
    return static_cast<short>(axis.GetDivisions());
}

// The type bits defined in AxisScale.h add up to 0x327, or 807, which fits a short.
short GetShortType(const CQZAxis& axis) {
    return static_cast<short>(axis.GetType());
}

}  // namespace

// The table is built on the first call and then shared by all axes. Hosts may bind to the numbers
// early, so an id must stay with its member, and a new member needs a new id.
const DispatchTable<CQZAxis>& CQZAxis::Members() {
    using A = CQZAxis;
    // clang-format off
    static const DispatchTable<A> members(kAxisInterfaceId, {
        Property(1, "Enable", &A::IsEnabled, &A::SetEnabled),
        Property(2, "Begin", &A::GetBegin, &A::SetBegin),
        Property(3, "End", &A::GetEnd, &A::SetEnd),
        Property(4, "Divisions", GetShortDivisions, [](A& axis, short count) { axis.SetDivisions(count); }),
        Property(5, "AutoScaling", &A::GetAutoScaling, &A::SetAutoScaling),
        Property(6, "ShowGridLines", &A::GetShowGridLines, &A::SetShowGridLines),
        Property(7, "Name", &A::GetName, &A::SetName),
        Property(8, "Unit", &A::GetUnit, &A::SetUnit),
        Property(9, "ShowTickLabels", &A::GetShowTickLabels, &A::SetShowTickLabels),
        Property(10, "EnableZooming", &A::GetEnableZooming, &A::SetEnableZooming),
        Property(11, "Type", GetShortType, [](A& axis, short type) { axis.SetType(type); }),
        Property(12, "Min", &A::GetMin, &A::SetMin),
        Property(13, "Max", &A::GetMax, &A::SetMax),
        Property(14, "RezoomToMinMax", &A::GetRezoomToMinMax, &A::SetRezoomToMinMax),
        Method(15, "GetGridSpacing", &A::GetGridSpacing),
        Property(16, "UseSymbolFont", &A::GetUseSymbolFont, &A::SetUseSymbolFont),
        Property(17, "Separator", &A::GetSeparator, &A::SetSeparator),
        Property(18, "ShowPolarGrid", &A::GetShowPolarGrid, &A::SetShowPolarGrid),
        Property(19, "PolarGridAngle", &A::GetPolarGridAngle, &A::SetPolarGridAngle),
        Property(20, "ScaleUnit", &A::GetScaleUnit, &A::SetScaleUnit),
        Property(21, "UserFactor", &A::GetUserFactor, &A::SetUserFactor),
    });
    // clang-format on
    return members;
}
