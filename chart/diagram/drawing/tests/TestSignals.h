#pragma once

#include <span>

#include "chart/objects/signal/QZSignal.h"

/// Leaves the signal its name, and one empty part.
inline void MakeComposite(CQZSignal& signal, PartType type, double end, double step) {
    const std::string name = signal.GetName();
    signal.SetSignalType(SignalType::Composite);
    signal.SetName(name);
    signal.SetNumSignalParts(1);
    signal.SetSigPartType(0, type);
    signal.SetXBegin(0);
    signal.SetXEnd(end);
    signal.SetDeltaX(step);
}

/// Makes the signal a composite one with these samples, `step` apart from X = 0 on.
inline CQZSignal& SetGrid(CQZSignal& signal, double step, std::span<const double> values) {
    MakeComposite(signal, PartType::Equidistant, step * (CountOf(values) - 1), step);
    signal.SetValueArray(0, values);
    return signal;
}

/// Makes the signal a composite one of a single formula term over X from 0 to 100.
inline CQZSignal& SetTerm(CQZSignal& signal, double step, const FORMEL& term) {
    MakeComposite(signal, PartType::Formula, 100, step);
    signal.AddFormulaTerm(0, term);
    return signal;
}
