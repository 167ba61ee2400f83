/*
 * Decides which signals a diagram shows and which of them it deletes. The shown list may hold
 * signals that belong elsewhere, while the owned ones are created and deleted here, so removals go
 * through both. Keeps is the rule for which signal types fit a diagram type; adding, exchanging
 * and clearing out all ask it.
 */
#include <algorithm>

#include "chart/diagram/QZDiagram.h"

namespace {

bool Keeps(DiagramType diagram, SignalType signal) {
    switch (diagram) {
    case DiagramType::Time:
        // A time diagram takes bands and whatever an XY diagram takes.
        return signal == SignalType::Band || Keeps(DiagramType::XY, signal);
    case DiagramType::XY:
        return signal == SignalType::Sampled || signal == SignalType::Composite || signal == SignalType::XY;
    case DiagramType::Binary:
        return signal == SignalType::Binary;
    case DiagramType::State:
        return signal == SignalType::State;
    case DiagramType::TextPoints:
        return signal == SignalType::Bar;
    }
    // Reached with a type code outside the enumeration, which therefore accepts no signal.
    return false;
}

/// The type that a signal has after the number of signals has changed.
SignalType ConvertedType(DiagramType diagram, SignalType signal) {
    switch (diagram) {
    case DiagramType::Time:
    case DiagramType::XY:
        return Keeps(DiagramType::Time, signal) ? signal : SignalType::Composite;
    case DiagramType::Binary:
        return SignalType::Binary;
    case DiagramType::State:
        return SignalType::State;
    case DiagramType::TextPoints:
        return SignalType::Bar;
    }
    return signal;
}

}  // namespace

void CQZDiagram::SetNumSignals(int count) {
    const ModuleLock lock;
    if (count < 0 || count == GetNumSignals())
        return;

    // Gathers the signals before removing them, because removal shifts the indexes: going from 5
    // to 3 collects those at 3 and 4.
    SignalSet surplus;
    for (int index = count; index < GetNumSignals(); ++index)
        surplus.insert(GetSignal(index));
    RemoveSignals(surplus);
    while (GetNumSignals() < count)
        m_shown.Append(m_owned.Add());

    // Goes over all shown signals, not just the new ones, so signals owned elsewhere are converted
    // as well.
    for (const ShownSignal& entry : ShownSignals()) {
        const SignalType type = ConvertedType(m_type, entry.signal->GetSignalType());
        if (type != entry.signal->GetSignalType())
            entry.signal->SetSignalType(type);
    }
    m_owner->SetRedrawLevel(Redraw::Layout);
}

CQZSignal* CQZDiagram::GetSignal(int index) const {
    return IsValidIndex(ShownSignals(), index) ? ShownSignals()[index].signal : nullptr;
}

int CQZDiagram::CountVisibleNamedSignals() const {
    return Saturate(
        std::ranges::count_if(ShownSignals(), [](const ShownSignal& entry) { return entry.signal->IsVisibleNamed(); }));
}

bool CQZDiagram::AddSignal(CQZSignal* signal) {
    if (!signal)
        return false;
    // A signal that is already shown counts as success and needs no redraw.
    if (m_shown.Contains(*signal))
        return true;
    m_owner->SetRedrawLevel(Redraw::Layout);
    if (!Keeps(m_type, signal->GetSignalType()))
        return false;
    m_shown.Append(*signal);
    return true;
}

bool CQZDiagram::ExchangeSignal(CQZSignal* shown, CQZSignal* replacement) {
    if (!shown || !replacement || !m_shown.Contains(*shown) || m_shown.Contains(*replacement))
        return false;
    if (m_type == DiagramType::TextPoints || !Keeps(m_type, replacement->GetSignalType()))
        return false;
    // Has to precede the deletion: a deleted signal leaves every list, and its place would be gone
    // before the replacement could take it.
    m_shown.Replace(*shown, *replacement);
    m_owned.Delete({shown});
    m_owner->SetRedrawLevel(Redraw::Layout);
    return true;
}

bool CQZDiagram::RemoveSignalObject(CQZSignal* signal) {
    if (!signal)
        return false;
    // Asked before the removal, after which the answer would be no in any case.
    const bool wasShown = m_shown.Contains(*signal);
    m_shown.Remove({signal});
    // Delete stands on the left of the || so that it runs even when the signal was shown.
    const bool removed = m_owned.Delete({signal}) || wasShown;
    // The curve, its legend entry and perhaps an axis of its unit go at the next paint.
    if (removed)
        m_owner->SetRedrawLevel(Redraw::Layout);
    return removed;
}

void CQZDiagram::RemoveUnfitSignals() {
    // Collected first, since removing entries during the loop would invalidate the span it walks.
    SignalSet unfit;
    for (const ShownSignal& entry : ShownSignals()) {
        if (!Keeps(m_type, entry.signal->GetSignalType()))
            unfit.insert(entry.signal);
    }
    RemoveSignals(unfit);
}

void CQZDiagram::RemoveAllSignals() {
    // The list is emptied before the owned signals go, so none of its entries points to a deleted
    // signal.
    m_shown.Clear();
    m_owned.Resize(0);
}

void CQZDiagram::RemoveSignals(const SignalSet& signals) {
    m_shown.Remove(signals);
    m_owned.Delete(signals);
}
