// The parts of a signal, their boundaries and the settings that they share.

#include <algorithm>

#include "chart/objects/signal/QZSignal.h"

void CQZSignal::SetNumSignalParts(short count) {
    if (!IsCurve())
        return;
    const int wanted = std::max<int>(count, 1);
    // This can only shrink the list; growing is left to SetSignalParts for composites and to the
    // loop below for other curves.
    m_parts.resize(std::min(GetNumParts(), wanted));
    if (m_type == SignalType::Composite) {
        SetSignalParts(wanted);
        RequestRedraw(Redraw::Diagrams);
    }
    while (GetNumParts() < wanted)
        AddPart(PartType::Sampled);
    // New parts choose their compression flag by their type, so the signal's own setting is
    // applied again.
    SetSaveCompressed(m_saveCompressed);
}

void CQZSignal::SetSignalParts(int count) {
    // Added boundaries all lie at XEnd, so new parts have no length until SetSigPartXEnd moves
    // them: boundaries 0, 10 become 0, 10, 10, 10 for three parts. When shrinking, the next line
    // stretches the last remaining part to XEnd.
    m_boundaries.resize(count + 1, m_xEnd);
    m_boundaries.back() = m_xEnd;
    while (GetNumParts() < count)
        AddPart(PartType::Equidistant);
    for (const auto& part : m_parts) {
        part->SetDeltaX(m_deltaX);
        part->SetDrawDiscrete(m_look.drawDiscrete);
        part->SetOutputFactor(m_outputFactor);
    }
}

int CQZSignal::GetNumDataOfPart(int index) const {
    const CQZSignalPart* part = GetPart(index);
    return part ? part->GetNumPoints() : 0;
}

// An inner boundary belongs to the part on its right, but XEnd to the last part. With boundaries
// 0, 10, 20, x = 10 and x = 20 both give 1, x = 21 gives 2 and x = -1 gives -1.
int CQZSignal::FindPartIndex(double x) const {
    if (m_boundaries.empty())
        return 0;
    if (x < m_xBegin)
        return -1;
    // Clients move XBegin and XEnd without regard to the boundaries between them.
    const std::span inner = std::span(m_boundaries).subspan(1, m_boundaries.size() - 2);
    const auto index = static_cast<int>(std::ranges::upper_bound(inner, x) - inner.begin());
    return IsLastPart(index) && !(x <= m_xEnd) ? GetNumParts() : index;
}

double CQZSignal::GetPartDeltaX(int index) const {
    const CQZSignalPart* part = GetPart(index);
    return part ? part->GetDeltaX() : m_deltaX;
}

void CQZSignal::SetSigPartDeltaX(int index, double deltaX) {
    if (CQZSignalPart* part = GetPart(index)) {
        part->SetDeltaX(deltaX);
        RequestRedraw(Redraw::Diagrams);
    }
}

double CQZSignal::GetSigPartXEnd(int index) const {
    return PartOf(SignalType::Composite, index) ? m_boundaries[index + 1] : 0;
}

void CQZSignal::SetSigPartXEnd(int index, double x) {
    if (!PartOf(SignalType::Composite, index))
        return;
    // Keeps the boundaries in ascending order by pushing neighbours along. Moving the end of part
    // 0 to 25 in 0, 10, 20, 30 gives 0, 25, 25, 30 and leaves part 1 without length.
    for (int i = 1; i < CountOf(m_boundaries); ++i)
        m_boundaries[i] = i <= index ? std::min(m_boundaries[i], x) : std::max(m_boundaries[i], x);
    m_boundaries[index + 1] = x;
    Change(m_xEnd, m_boundaries.back());
}

void CQZSignal::SetSigPartType(int index, PartType type) {
    CQZSignalPart* part = GetPart(index);
    if (!part)
        return;
    part->SetPartType(type);
    // A sampled part brings its own x values, so the whole signal becomes sampled and gives up its
    // boundaries.
    if (type == PartType::Sampled) {
        m_type = SignalType::Sampled;
        m_boundaries.clear();
    }
    RequestRedraw(Redraw::Diagrams);
}

void CQZSignal::AddFormulaTerm(int index, const FORMEL& term) {
    if (CQZSignalPart* part = PartOf(SignalType::Composite, index))
        part->AddFormulaTerm(term);
}

void CQZSignal::ClearFormula(int index) {
    if (CQZSignalPart* part = GetPart(index)) {
        part->SetFormula({});
        RequestRedraw(Redraw::Diagrams);
    }
}

void CQZSignal::ConvertToSample() {
    // PartOf ends the loop by returning null behind the last part, or at once if the signal is not
    // composite.
    for (int index = 0; CQZSignalPart* part = PartOf(SignalType::Composite, index); ++index)
        part->SampleFormula(PartLength(index), GetNumParts());
}

void CQZSignal::SetXBegin(double x) {
    if (UsesReferences())
        return;
    m_xBegin = x;
    // Outer boundaries follow XBegin and XEnd, while inner ones stay put, even if they then lie
    // outside.
    if (!m_boundaries.empty())
        m_boundaries.front() = x;
}

void CQZSignal::SetXEnd(double x) {
    if (UsesReferences())
        return;
    m_xEnd = x;
    if (!m_boundaries.empty())
        m_boundaries.back() = x;
}

void CQZSignal::SetDeltaX(double deltaX) {
    for (const auto& part : m_parts) {
        // Stored values belong to the old step, so they are dropped, and formula terms go with
        // them.
        part->Reset();
        part->SetDeltaX(deltaX);
    }
    // Appending can resume in part 0 directly, because the reset has already put its own iterator
    // at -1.
    m_partIterator = 0;
    Change(m_deltaX, deltaX);
}

void CQZSignal::SetOutputFactor(double factor) {
    m_outputFactor = factor;
    for (const auto& part : m_parts) {
        if (part->GetOutputFactor() != factor) {
            part->SetOutputFactor(factor);
            RequestRedraw(Redraw::Diagrams);
        }
    }
}

void CQZSignal::SetSaveCompressed(bool compressed) {
    m_saveCompressed = compressed;
    for (const auto& part : m_parts)
        part->SetSaveCompressed(compressed);
}

bool CQZSignal::GetXYDiagramMode() const {
    return !m_parts.empty() && m_parts.front()->GetXYDiagramMode();
}

void CQZSignal::SetXYDiagramMode(bool on) {
    for (const auto& part : m_parts)
        part->SetXYDiagramMode(on);
}
