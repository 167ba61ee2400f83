#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "chart/diagram/tests/FakeDevice.h"
#include "chart/diagram/tests/FakeDiagramOwner.h"

/// A control with one time diagram.
class DiagramFixture : public testing::Test {
protected:
    StackHeights Arrange(bool absolute = false) { return owner.Arrange(device, {0, 0, 1000, -800}, absolute); }

    /// Ten units to one of X from 0 to 100; two to one of Y from -100 to 100, with Y = 0 at -300.
    static void SetRoundPlot(CQZDiagram& target) {
        target.Layout().bounds = {-100, 0, 1100, -600};
        target.Layout().plot = {0, -100, 1000, -500};
        target.Layout().snapDistance = 10;
    }

    CQZSignal& Signal(int index) const { return *diagram.GetSignal(index); }

    CFakeDiagramOwner owner;
    CFakeDevice device;
    CQZDiagram& diagram = owner.AddDiagram();
};

inline ValueRange RangeOf(const CQZAxis& axis) {
    return {axis.GetBegin(), axis.GetEnd()};
}

MATCHER_P2(IsRange, min, max, "") {
    *result_listener << arg.min << ".." << arg.max;
    return std::abs(arg.min - min) < 1e-9 && std::abs(arg.max - max) < 1e-9;
}

inline void PrintTo(const CRect& rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}
