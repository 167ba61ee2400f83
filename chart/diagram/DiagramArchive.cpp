/*
 * Reads and writes a diagram as a record that starts with its version, and restores which signals
 * it shows. A diagram may show signals owned by the control or by other diagrams, so the record
 * names them by id. For saving, AssignSignalIDs must number the signals before the diagrams are
 * stored; for loading, RelinkSignals resolves the ids once all owners are loaded. Settings pass
 * through the same functions in both directions, so the order of the calls there is the file
 * format.
 */
#include "chart/diagram/DiagramArchive.h"

namespace {

// The version that first has an item.
constexpr int kShowNameVersion = 1;
constexpr int kBinaryAutoscaleVersion = 2;
constexpr int kRelativeSizeVersion = 3;
constexpr int kGridInFrontVersion = 4;
constexpr int kLinkIdsVersion = 5;
constexpr int kAutoYAxesVersion = 6;
constexpr int kTickLabelsVersion = 7;
constexpr int kGridZOrderVersion = 8;
constexpr int kScaleUnitVersion = 9;
constexpr int kOriginVersion = 10;
// Store writes this number, so an item added to the record needs a new version constant and this
// one set to it.
constexpr int kCurrentVersion = kOriginVersion;

/// Less than the oldest record takes.
constexpr std::size_t kMinAxisBytes = 64;

/// Exchanges an item that the record has, and gives one that it lacks its default.
template <class T>
void ExchangeIf(CArchive& archive, bool present, T& field, std::type_identity_t<T> fallback) {
    // Storing uses the current version, for which all items are present, so the fallback is
    // assigned just when an older record is loaded.
    if (present)
        archive.Exchange(field);
    else
        field = fallback;
}

void ExchangeTexts(CArchive& archive, std::vector<std::string>& texts) {
    if (archive.IsLoading())
        texts.resize(archive.ReadCount(1));
    else
        archive.WriteCount(texts.size());
    // One loop serves both directions, because the vector has its final size by now.
    for (std::string& text : texts)
        archive.Exchange(text);
}

/// The signals of a control in the order of their ids.
std::vector<CQZSignal*> AllOwnedSignals(const IDiagramOwner& owner, const COwnedSignals& controlSignals) {
    std::vector<CQZSignal*> signals;
    const auto append = [&](const COwnedSignals& owned) {
        for (const Owned<CQZSignal>& signal : owned.Entries())
            signals.push_back(signal.get());
    };
    // The control's signals come first and then those of the diagrams in turn. With two in the
    // control and one in each of two diagrams, the ids are 0 and 1, then 2 and 3.
    append(controlSignals);
    for (const Owned<CQZDiagram>& diagram : owner.GetDiagrams())
        append(diagram->OwnedSignals());
    return signals;
}

}  // namespace

void AssignSignalIDs(const IDiagramOwner& owner, const COwnedSignals& controlSignals) {
    int id = 0;
    for (CQZSignal* signal : AllOwnedSignals(owner, controlSignals))
        signal->SetLinkId(id++);
}

void RelinkSignals(const IDiagramOwner& owner, const COwnedSignals& controlSignals) {
    SignalsById signalsById;
    for (CQZSignal* signal : AllOwnedSignals(owner, controlSignals)) {
        // A negative id marks a signal without a link. Of two signals with the same id the first
        // stays in the map.
        if (signal->GetLinkId() >= 0)
            signalsById.emplace(signal->GetLinkId(), signal);
    }
    // All diagrams are linked before any signal is removed, since one diagram may show a signal
    // owned by another.
    for (const Owned<CQZDiagram>& diagram : owner.GetDiagrams())
        diagram->RelinkSignals(signalsById);
    // Afterwards, since it deletes signals that the map still names.
    for (const Owned<CQZDiagram>& diagram : owner.GetDiagrams())
        diagram->RemoveUnfitSignals();
}

void ClearSignalIDs(const IDiagramOwner& owner, const COwnedSignals& controlSignals) {
    for (CQZSignal* signal : AllOwnedSignals(owner, controlSignals))
        signal->SetLinkId(kNoLinkId);
}

void CQZDiagram::RelinkSignals(const SignalsById& signalsById) {
    // Takes the list away while using it, so a second call cannot append the same signals again.
    // An id that no signal has is passed over.
    for (const int id : std::exchange(m_loadedIds, {})) {
        if (const auto found = signalsById.find(id); found != signalsById.end())
            m_shown.Append(*found->second);
    }
}

void CQZDiagram::Store(CArchive& archive) {
    // Comes first, so that the count, the ids and the names below agree on the same signals.
    RemoveUnfitSignals();
    archive << kCurrentVersion;
    m_owned.Store(archive);
    archive.WriteCount(ShownSignals().size());
    // The ids mean something only if AssignSignalIDs has run before.
    for (const ShownSignal& entry : ShownSignals())
        archive << entry.signal->GetLinkId();

    archive.WriteCount(m_yAxes.size());
    for (const Owned<CQZAxis>& axis : m_yAxes)
        archive << std::as_const(*axis);
    archive << std::as_const(*m_xAxis);
    SerializeSettings(archive, kCurrentVersion);
}

void CQZDiagram::Load(CArchive& archive) {
    const int version = archive.Read<std::int32_t>();
    LoadSignals(archive, version);
    LoadAxes(archive);
    SerializeSettings(archive, version);
    m_selection.Select(false);
    if (version < kScaleUnitVersion)
        SetAutoScale(m_autoScale);
}

void CQZDiagram::LoadSignals(CArchive& archive, int version) {
    // Loading may replace an existing diagram, so its signals and any ids still waiting to be
    // linked go first.
    RemoveAllSignals();
    m_loadedIds.clear();
    m_owned.Load(archive);
    // Records before version 5 hold no ids: the diagram shows exactly the signals it owns, in
    // their order. The list of ids stays empty, so relinking adds nothing.
    if (version < kLinkIdsVersion) {
        for (const Owned<CQZSignal>& signal : m_owned.Entries())
            m_shown.Append(*signal);
        return;
    }
    for (int count = archive.ReadCount(sizeof(std::int32_t)); count > 0; --count)
        m_loadedIds.push_back(archive.Read<std::int32_t>());
}

void CQZDiagram::LoadAxes(CArchive& archive) {
    // The least size of an axis lets the count be checked against the data before any axis is
    // created.
    const int count = archive.ReadCount(kMinAxisBytes);
    ResizeYAxisArray(0);
    while (GetNumYAxis() < count)
        archive >> *m_yAxes.emplace_back(MakeOwned<CQZAxis>(m_owner));
    // The X axis follows the Y axes, as Store writes them.
    archive >> *m_xAxis;
}

void CQZDiagram::SerializeSettings(CArchive& archive, int version) {
    CRect& bounds = m_layout.bounds;
    archive.Exchange(m_title, bounds.left, bounds.top, bounds.right, bounds.bottom, m_minimumSize.cx, m_minimumSize.cy);
    ExchangeIf(archive, version >= kShowNameVersion, m_showName, false);
    m_fonts.Serialize(archive);
    archive.Exchange(m_type, m_style, m_controlInstance, m_enabled, m_scaleFonts);
    m_cursors.SerializeMode(archive);
    archive.Exchange(m_backgroundColor, m_shadowColor, m_shadowDepth);
    m_cursors.SerializeSettings(archive);
    SerializeSignalNames(archive);
    SerializeAdditions(archive, version);
}

/// Part of the format, though loading has no use for it.
void CQZDiagram::SerializeSignalNames(CArchive& archive) {
    // On loading, the marker and the names are read into these locals and dropped; they must still
    // be read, or the items after them would be taken from the wrong place.
    std::int32_t marker = 1;
    std::vector<std::string> names;
    for (const ShownSignal& entry : ShownSignals())
        names.push_back(entry.signal->GetName());
    archive.Exchange(marker);
    ExchangeTexts(archive, names);
}

void CQZDiagram::SerializeAdditions(CArchive& archive, int version) {
    ExchangeIf(archive, version >= kBinaryAutoscaleVersion, m_binaryAutoscale, true);
    ExchangeIf(archive, version >= kRelativeSizeVersion, m_relativeSize, kInitialRelativeSize);
    ExchangeIf(archive, version >= kGridInFrontVersion, m_gridInFront, false);
    ExchangeIf(archive, version >= kAutoYAxesVersion, m_autoYAxes, false);
    ExchangeIf(archive, version >= kTickLabelsVersion, m_useTickLabel, true);
    // An older record has no labels, and those of the diagram's previous content must not remain.
    if (version >= kTickLabelsVersion)
        ExchangeTexts(archive, m_tickLabels);
    else
        m_tickLabels.clear();
    // The fallback uses m_gridInFront, so that must be exchanged before: a version 7 record with
    // the grid in front gets kGridInFront here.
    ExchangeIf(archive, version >= kGridZOrderVersion, m_gridZOrder, m_gridInFront ? kGridInFront : kGridBehind);
    ExchangeIf(archive, version >= kOriginVersion, m_origin.x, 0);
    ExchangeIf(archive, version >= kOriginVersion, m_origin.y, 0);
}
