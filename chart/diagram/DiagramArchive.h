#pragma once

#include "chart/diagram/QZDiagram.h"

// A diagram's record names the signals that it shows by their link ids, which last for one store or load:
// AssignSignalIDs, store, ClearSignalIDs; or load, RelinkSignals, ClearSignalIDs.

/// Numbers the control's own signals from 0, then those of its diagrams.
void AssignSignalIDs(const IDiagramOwner& owner, const COwnedSignals& controlSignals);
/// Has every loaded diagram show the signals of this control that its record named.
void RelinkSignals(const IDiagramOwner& owner, const COwnedSignals& controlSignals);
void ClearSignalIDs(const IDiagramOwner& owner, const COwnedSignals& controlSignals);
