/*
 * Holds the data of one part, where the type decides whether x and y values, markers and texts or
 * formula terms count. Values come from the part's own arrays or from external ones, seen through
 * a window given by m_start and m_maxCount. Count derives the number of points from that window,
 * and PointAt and BarAt apply the output factor only on reading.
 */
#include "chart/objects/signal/QZSignalPart.h"

#include <algorithm>

CQZSignalPart::CQZSignalPart(IChartOwner* owner, PartType type)
    : m_owner(owner), m_type(type), m_saveCompressed(type == PartType::Equidistant) {}

CQZSignalPart::CQZSignalPart(IChartOwner* owner, double deltaX, std::vector<FORMEL> terms)
    : CQZSignalPart(owner, PartType::Formula) {
    m_deltaX = deltaX;
    m_terms = std::move(terms);
}

void CQZSignalPart::RequestRedraw(Redraw level) const {
    if (m_owner)
        m_owner->SetRedrawLevel(level);
}

void CQZSignalPart::SetPartType(PartType type) {
    m_type = type;
    m_saveCompressed = type == PartType::Equidistant;
    Reset();
}

bool CQZSignalPart::SetDeltaX(double deltaX) {
    if (!HasGrid())
        return false;
    m_deltaX = deltaX;
    // The iterator counted steps of the old width, so it starts over.
    SetIterator(-1);
    return true;
}

// Leaves type, step, offset and iterator alone; Reset adds the last two.
void CQZSignalPart::RemoveAllData() {
    m_x = {};
    m_y = {};
    m_markers.clear();
    m_texts.clear();
    m_terms.clear();
    m_start = 0;
    m_maxCount = kMaxSamples;
    m_sorted = true;
}

void CQZSignalPart::Reset() {
    RemoveAllData();
    m_xOffset = 0;
    SetIterator(-1);
}

void CQZSignalPart::ClearAll() {
    Reset();
    SetFormula({});
}

void CQZSignalPart::CopyFrom(const CQZSignalPart& other) {
    // Clearing first would destroy the source when a part is copied onto itself.
    if (&other == this)
        return;
    RemoveAllData();
    m_type = other.m_type;
    m_deltaX = other.m_deltaX;
    m_terms = other.m_terms;
    // Only the part's own arrays are copied. External arrays of the source are not taken over, and
    // the window stays fully open.
    m_x.Own() = other.m_x.Own();
    m_y.Own() = other.m_y.Own();
    m_markers = other.m_markers;
    m_texts = other.m_texts;
    m_sorted = other.m_sorted;
    SetIterator(other.m_iterator);
}

bool CQZSignalPart::SetFormula(std::vector<FORMEL> terms) {
    if (m_type != PartType::Formula)
        return false;
    m_terms = std::move(terms);
    RequestRedraw(Redraw::Diagrams);
    return true;
}

bool CQZSignalPart::AddFormulaTerm(const FORMEL& term) {
    if (m_type != PartType::Formula)
        return false;
    m_terms.push_back(term);
    RequestRedraw(Redraw::Diagrams);
    return true;
}

double CQZSignalPart::GetFormulaValue(double x) const {
    double sum = 0;
    for (const FORMEL& term : m_terms)
        sum += term.ValueByKind(x);
    return sum;
}

int CQZSignalPart::MaxComputedPoints(int parts) const {
    constexpr int kSmallestShare = 64;
    // Parts and terms share one budget: 4 parts with 10 terms get a fortieth of it each, but at
    // least 64 points.
    return std::max(kMaxComputedValues / parts / std::max(CountOf(m_terms), 1), kSmallestShare);
}

void CQZSignalPart::SampleFormula(double xEnd, int parts) {
    // The negated comparison also turns away a length that is not a number.
    if (m_type != PartType::Formula || !HasUsableGrid() || !(xEnd / m_deltaX < MaxComputedPoints(parts)))
        return;
    std::vector<double> values = {*PeekValueAt(0)};
    // Goes on until one point lies beyond xEnd: step 1 and xEnd 3 give the grid points 0 to 4.
    while (GridX(CountOf(values) - 1) <= xEnd)
        values.push_back(GetFormulaValue(GridX(CountOf(values))) * m_outputFactor);
    m_y.Own().Write(0, values);
}

void CQZSignalPart::SetExternalXArray(ExternalArray array, int start, int count) {
    // A start equal to the size is allowed and gives an empty window.
    if (start < 0 || start > array.Size())
        return;
    m_x.SetExternal(std::move(array));
    m_start = start;
    m_maxCount = count;
    RequestRedraw(Redraw::Diagrams);
}

void CQZSignalPart::SetExternalYArray(std::optional<ExternalArray> array, int start, int count) {
    // Without an array the part returns to its own values, so start is checked against those and
    // count is ignored.
    if (start < 0 || start > (array ? array->Size() : m_y.Own().Size()))
        return;
    m_start = start;
    m_maxCount = array ? count : kMaxSamples;
    m_y.SetExternal(std::move(array));
    RequestRedraw(Redraw::Diagrams);
}

int CQZSignalPart::Count() const {
    int size = 0;
    switch (m_type) {
    case PartType::Binary:
    case PartType::Sampled:
        size = std::min(m_x.Size(), m_y.Size());
        break;
    case PartType::Equidistant:
    case PartType::Bar:
        size = m_y.Size();
        break;
    case PartType::State:
        size = std::min({m_x.Size(), CountOf(m_markers), CountOf(m_texts)});
        break;
    default:
        break;
    }
    // With 80 values, start 10 and a limit of 50 this gives 50; start 90 would give -10 and
    // becomes 0.
    return std::max(std::min(size - Start(), m_maxCount), 0);
}

ValuePoint CQZSignalPart::PointAt(int index) const {
    const double y = StoredY(index) * m_outputFactor;
    if (m_type != PartType::Sampled)
        return {GridX(index), y};
    // The factor scales x only in XY mode, and the offset is added unscaled: x = 2, factor 10 and
    // offset 1 give 21 in that mode, otherwise 3.
    return {(m_xyDiagramMode ? StoredX(index) * m_outputFactor : StoredX(index)) + m_xOffset, y};
}

StatePoint CQZSignalPart::StateAt(int index) const {
    return {StoredX(index), m_markers[index], m_texts[index]};
}

BarPoint CQZSignalPart::BarAt(int index) const {
    // Count looks only at the values of a bar part, so a bar may lack a text and then gets an
    // empty one.
    return {index, StoredY(index) * m_outputFactor, IsValidIndex(m_texts, index) ? m_texts[index] : std::string_view()};
}
