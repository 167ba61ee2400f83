/*
 * Sets up, copies and clears a signal, maintains its look and annotations, and links it to the
 * signals it refers to. A type change runs through InitForType, which drops references and data
 * and then creates sample parts from the fresh X range and step. A reference is recorded on both
 * sides, in m_references here and in m_referrers there, and SetReferences changes the two
 * together. This lets a signal that is destroyed or detached clear the pointers that others hold
 * to it. Redraw requests go to the owner and are dropped when there is none.
 */
#include "chart/objects/signal/QZSignal.h"

#include <algorithm>
#include <random>

namespace {

constexpr const char* kDefaultName = "Signal Pelko";
constexpr int kHiddenMarker = -1;

/// For the sample data of new signals. The C runtime's generator belongs to the host.
double Random(double from, double width) {
    // Shared by all signals and default-seeded, so each run of the program draws the same
    // sequence.
    static std::minstd_rand generator;
    return std::uniform_real_distribution(from, from + width)(generator);
}

// The value part switches 2 behind `rise` and `fall`, while the reference is -1, since that lasts
// at least 3 each time. The last transition comes at 40 + 6 + 20 + 6 = 72 at the latest, within
// the initial X range of 0 to 100.
void CreateSampleTransitions(CQZSignalPart& values, CQZSignalPart& reference) {
    const double rise = Random(33.6, 40);
    const double high = rise + Random(3, 6);
    const double fall = high + Random(10, 20);
    reference.SetBinaryValueAt(rise, -1);
    reference.SetBinaryValueAt(high, 1);
    reference.SetBinaryValueAt(fall, -1);
    reference.SetBinaryValueAt(fall + Random(3, 6), 0);
    values.SetBinaryValueAt(rise + 2, 1);
    values.SetBinaryValueAt(fall + 2, 0);
}

}  // namespace

CQZSignal::CQZSignal(IChartOwner* owner) : m_owner(owner) {
    InitForType();
}

CQZSignal::~CQZSignal() {
    CutReferences();
}

void CQZSignal::OnDetach() {
    CutReferences();
    m_owner = nullptr;
    RemoveAllData();
}

void CQZSignal::CutReferences() {
    SetReferences({});
    // Each call erases that signal from m_referrers, which ends the loop. A range-based for would
    // break here, because the set changes under it.
    while (!m_referrers.empty())
        (*m_referrers.begin())->SetReferences({});
}

void CQZSignal::RequestRedraw(Redraw level) const {
    if (m_owner)
        m_owner->SetRedrawLevel(level);
}

void CQZSignal::SetSignalType(SignalType type) {
    m_type = type;
    InitForType();
}

void CQZSignal::SetType(SignalType type) {
    if (type != m_type) {
        SetSignalType(type);
        // Empties the sample data that SetSignalType has just created, but keeps the parts
        // themselves.
        ClearAll();
    }
    RequestRedraw(Redraw::Diagrams);
}

// Colours, line settings and units are left as they are; only the settings assigned here return to
// their defaults.
void CQZSignal::InitForType() {
    const Look defaults;
    const bool isState = m_type == SignalType::State;
    m_look.enableCompression = defaults.enableCompression;
    m_look.compressionPoints = defaults.compressionPoints;
    m_look.enableFill = defaults.enableFill;
    m_look.marker = defaults.marker;
    m_look.markerSize = isState ? short{30} : defaults.markerSize;
    m_look.showMarker = isState;
    m_look.yHairCursor = defaults.yHairCursor;
    m_look.stickCursor = defaults.stickCursor;

    m_names.name = kDefaultName;
    m_xBegin = 0;
    m_xEnd = 100;
    m_deltaX = 0.1;
    // One step before XBegin, so that the next step of 0.1 arrives at 0.
    m_runningX = -m_deltaX;
    m_outputFactor = 1;
    m_barBaseLine = 0;
    m_highlight = false;
    SetReferences({});

    // Runs after the X range and step are set, because the composite sample is built from them.
    RemoveAllData();
    CreateSampleData();
    if (IsCurve())
        SetSaveCompressed(m_type == SignalType::Composite);
}

void CQZSignal::CreateSampleData() {
    switch (m_type) {
    case SignalType::Binary: {
        // The order of creation fixes the indexes: values become part 0, the reference part 1. The
        // second AddPart may move the vector's owning pointers, but not the part that `values`
        // refers to.
        CQZSignalPart& values = AddPart(PartType::Binary);
        CreateSampleTransitions(values, AddPart(PartType::Binary));
        break;
    }
    case SignalType::Sampled:
        AddPart(PartType::Sampled);
        break;
    case SignalType::Composite:
        m_parts.push_back(MakeOwned<CQZSignalPart>(m_owner, m_deltaX, std::vector{FORMEL::Sine(50, 0.5, 0)}));
        m_boundaries = {m_xBegin, m_xEnd};
        break;
    case SignalType::State:
        AddPart(PartType::State).SetStateAt(Random(0, 100), 4, "Fehler\r\nL1");
        break;
    case SignalType::Bar:
        AddPart(PartType::Bar);
        break;
    default:
        break;
    }
}

CQZSignalPart& CQZSignal::AddPart(PartType type) {
    return *m_parts.emplace_back(MakeOwned<CQZSignalPart>(m_owner, type));
}

void CQZSignal::RemoveAllData() {
    m_parts.clear();
    m_boundaries.clear();
    m_partIterator = 0;
    RemoveAllInvalidX();
    RemoveAllComments();
}

void CQZSignal::ClearAll() {
    RemoveAllComments();
    for (const auto& part : m_parts)
        part->Reset();
    m_partIterator = 0;
    RequestRedraw(Redraw::Diagrams);
}

void CQZSignal::CopyFrom(const CQZSignal& other) {
    if (&other == this)
        return;
    // Built aside with this signal's own owner, so that an exception while a part is copied leaves
    // this signal unchanged.
    std::vector<Owned<CQZSignalPart>> parts;
    for (const auto& part : other.m_parts)
        parts.emplace_back(MakeOwned<CQZSignalPart>(m_owner, part->GetType()))->CopyFrom(*part);
    m_boundaries = other.m_boundaries;
    m_parts = std::move(parts);

    m_type = other.m_type;
    m_names = other.m_names;
    m_look = other.m_look;
    m_spare = other.m_spare;
    m_xBegin = other.m_xBegin;
    m_xEnd = other.m_xEnd;
    m_deltaX = other.m_deltaX;
    m_partIterator = other.m_partIterator;
    m_runningX = other.m_runningX;
    m_highlight = other.m_highlight;
    m_userInfo = other.m_userInfo;
    m_comments = other.m_comments;
    m_invalidX = other.m_invalidX;
    m_invalidXSet = other.m_invalidXSet;
    // Goes through SetReferences rather than plain assignment, so that the referenced signals
    // learn of this one. m_referrers is not copied, since whoever refers to the other signal does
    // not refer to this one.
    SetReferences(other.m_references);
}

void CQZSignal::SetXUnit(const std::string& unit) {
    // SetRefSignals takes the quantities of such a signal from its references, so a unit cannot be
    // set by hand.
    if (UsesReferences())
        return;
    m_names.x.SetUnit(unit);
    RequestRedraw(Redraw::Diagrams);
}

void CQZSignal::SetYUnit(const std::string& unit) {
    if (UsesReferences())
        return;
    m_names.y.SetUnit(unit);
    RequestRedraw(Redraw::Diagrams);
}

void CQZSignal::SetDrawDiscrete(bool discrete) {
    for (const auto& part : m_parts)
        part->SetDrawDiscrete(discrete);
    Change(m_look.drawDiscrete, discrete);
}

void CQZSignal::SetEnableFill(bool enable) {
    if (m_type == SignalType::Sampled)
        Change(m_look.enableFill, enable);
    else
        m_look.enableFill = false;
}

int CQZSignal::GetMarker() const {
    return m_look.showMarker ? m_look.marker : kHiddenMarker;
}

void CQZSignal::SetMarker(int marker) {
    // Hiding keeps the kind: after kind 3 and then -1, GetMarker gives -1 while GetMarkerKind
    // still gives 3, which returns when markers are shown again.
    if (marker == kHiddenMarker)
        SetShowMarker(false);
    else
        Change(m_look.marker, marker);
}

bool CQZSignal::GetYHairCursor(int cursor) const {
    return IsValidIndex(m_look.yHairCursor, cursor) && m_look.yHairCursor[cursor];
}

void CQZSignal::SetYHairCursor(int cursor, bool show) {
    if (IsValidIndex(m_look.yHairCursor, cursor) && m_look.yHairCursor[cursor] != show)
        Change(m_look.yHairCursor[cursor], show);
}

int CQZSignal::GetUserInfoAt(int index) const {
    return IsValidIndex(m_userInfo, index) ? m_userInfo[index] : 0;
}

void CQZSignal::SetUserInfoAt(short index, int value) {
    if (index < 0)
        return;
    // Grows but never shrinks: with 2 entries, index 5 makes 6, and entries 2 to 4 read as 0.
    m_userInfo.resize(std::max(CountOf(m_userInfo), index + 1));
    m_userInfo[index] = value;
}

// The vector keeps order and duplicates for access by index, the set answers IsInvalidX. NaN stays
// out of the set because it compares false with everything and would break the set's ordering.
void CQZSignal::AddInvalidX(double x) {
    m_invalidX.push_back(x);
    if (!std::isnan(x))
        m_invalidXSet.insert(x);
}

void CQZSignal::RemoveAllInvalidX() {
    m_invalidX.clear();
    m_invalidXSet.clear();
}

double CQZSignal::GetInvalidX(int index) const {
    return IsValidIndex(m_invalidX, index) ? m_invalidX[index] : 0;
}

// Old links are erased before new ones are inserted; the other way round, a signal that is in both
// the old and the new pair would lose its entry. The same signal given twice is harmless, as the
// set holds it once.
void CQZSignal::SetReferences(References references) {
    for (CQZSignal* reference : std::exchange(m_references, references)) {
        if (reference)
            reference->m_referrers.erase(this);
    }
    for (CQZSignal* reference : references) {
        if (reference)
            reference->m_referrers.insert(this);
    }
}

bool CQZSignal::SetRefSignals(CQZSignal* first, CQZSignal* second) {
    const auto isUsable = [](const CQZSignal* signal) { return signal && signal->IsCurve() && !signal->IsDetached(); };
    // Both are checked before anything changes, so a refusal leaves the present references in
    // place.
    if (!isUsable(first) || !isUsable(second))
        return false;
    SetReferences({first, second});
    // The Y of the first signal is plotted as X, so its Y quantity becomes the X quantity here.
    m_names.x = first->m_names.y;
    m_names.y = second->m_names.y;
    first->m_highlight = second->m_highlight = true;
    return true;
}

CQZSignal* CQZSignal::GetRefSignal(int index) const {
    CQZSignal* reference = IsValidIndex(m_references, index) ? m_references[index] : nullptr;
    // Checked on each call, because a reference can change its type after it was set. It stays
    // registered meanwhile and is delivered again once it is a sampled or composite signal.
    return reference && reference->IsCurve() ? reference : nullptr;
}
