/*
 * Runs the export dialog, in which channels move between an included and a not included list and
 * get a meaning and nominal values. List entries carry the index of their channel in m_offered,
 * and that index stays with them when they move. Edits of a channel go straight into m_offered,
 * while the general settings pass through DoDataExchange. Handlers that change such settings
 * therefore read the controls first and write them back last. OnOK finally gathers the included
 * channels into the settings.
 */
#include "chart/control/comtrade/DlgComtradeExport.h"

#include <algorithm>

#include "chart/control/comtrade/ComtradeResources.h"
#include "platform/base/ScopedValue.h"
#include "platform/win/Resources.h"

namespace {

struct Meaning {
    const char* text;
    PhysicalCode code;
};

// The position in this table is also the row in the list box, which OnSelChangeIncluded relies on:
// IE stands at index 4 and is selected as row 4. None needs an entry too, as it is what gets
// looked up when no single channel is selected.
constexpr Meaning kMeanings[] = {
    {"<none>", PhysicalCode::None}, {"IL1", PhysicalCode::IL1},   {"IL2", PhysicalCode::IL2},
    {"IL3", PhysicalCode::IL3},     {"IE", PhysicalCode::IE},     {"Iep", PhysicalCode::Iep},
    {"UL1E", PhysicalCode::UL1E},   {"UL2E", PhysicalCode::UL2E}, {"UL3E", PhysicalCode::UL3E},
    {"Uen", PhysicalCode::Uen},     {"UL12", PhysicalCode::UL12}, {"UL23", PhysicalCode::UL23},
    {"UL31", PhysicalCode::UL31}};

/// A group of two radio buttons, of which the one with the index `yes` stands for true.
void ExchangeChoice(CDataExchange& exchange, int firstId, int yes, bool& value) {
    // With `yes` at 1, true selects the second button; with `yes` at 0, it selects the first. The
    // same steps serve both directions, since an index that the exchange leaves alone turns back
    // into the same value.
    int index = value ? yes : 1 - yes;
    exchange.Radio(firstId, index);
    value = index == yes;
}

bool IsSampled(const ExportChannel& channel) {
    return channel.signal->GetSignalType() == SignalType::Sampled;
}

}  // namespace

FilePrompt ComtradeFilePrompt(HWND owner, const std::string& path) {
    return {.owner = owner, .filter = LoadResourceString(IDS_COMTRADE_FILTER), .defaultExtension = "cfg", .path = path};
}

CDlgComtradeExport::CDlgComtradeExport(std::string fileName, std::string station, std::vector<ExportChannel> offered)
    : CDialog(IDD_COMTRADE_EXPORT), m_fileName(std::move(fileName)), m_offered(std::move(offered)) {
    m_settings.station = std::move(station);
}

void CDlgComtradeExport::OnInitDialog() {
    // Every channel starts out as included. Later code finds a channel by this index and not by
    // its name, so equal names do no harm.
    for (int index = 0; index < CountOf(m_offered); ++index)
        List(IDC_INCLUDED).Add(m_offered[index].signal->GetName(), index);
    for (const Meaning& meaning : kMeanings)
        List(IDC_PHYSICAL).Add(meaning.text, static_cast<int>(meaning.code));

    if (std::ranges::any_of(m_offered, IsSampled)) {
        m_settings.writeSampleRate = false;
        EnableItems({IDC_WRITE_SAMPLE_RATE, IDC_CFG_GROUP, IDC_CFG_OLD, IDC_CFG_NEW}, false);
    }
    // Comes last, so that the controls show the settings as changed above.
    UpdateData(Exchange::ToControls);
}

/// The numbers come last, so that a bad one keeps no other entry from being read.
void CDlgComtradeExport::DoDataExchange(CDataExchange& exchange) {
    // The difference of the two IDs is the index of the newer form's button in its group, so the
    // IDs must follow each other.
    ExchangeChoice(exchange, IDC_CFG_OLD, IDC_CFG_NEW - IDC_CFG_OLD, m_settings.is1997);
    ExchangeChoice(exchange, IDC_DAT_BINARY, 0, m_settings.binaryData);
    exchange.Check(IDC_WRITE_SAMPLE_RATE, m_settings.writeSampleRate);
    // May be empty, which stands for selected channels that differ.
    exchange.Check(IDC_IS_PRIMARY, m_isPrimary);
    exchange.Text(IDC_FILE_NAME, m_fileName);
    exchange.Text(IDC_STATION_NAME, m_settings.station);
    exchange.Text(IDC_SAMPLE_RATE, m_settings.sampleRate);
    exchange.Text(IDC_LINE_FREQUENCY, m_settings.lineFrequency);
}

bool CDlgComtradeExport::OnCommand(int id, int code, HWND control) {
    // The base class comes first, and only what it leaves is handled here.
    if (CDialog::OnCommand(id, code, control))
        return true;
    if (code == BN_CLICKED)
        OnClick(id);
    else if (code == LBN_SELCHANGE && id == IDC_NOT_INCLUDED)
        UpdateIncludeButton();
    else if (code == LBN_SELCHANGE && id == IDC_INCLUDED)
        OnSelChangeIncluded();
    else if (code == LBN_SELCHANGE && id == IDC_PHYSICAL)
        OnSelChangePhysical();
    else if (code == EN_CHANGE && id == IDC_PRIMARY)
        OnChangeNominal(id, &PHYSICAL::primary);
    else if (code == EN_CHANGE && id == IDC_SECONDARY)
        OnChangeNominal(id, &PHYSICAL::secondary);
    return true;
}

void CDlgComtradeExport::OnClick(int id) {
    switch (id) {
    case IDC_INCLUDE:
        return MoveSelected(List(IDC_NOT_INCLUDED), List(IDC_INCLUDED));
    case IDC_EXCLUDE:
        return MoveSelected(List(IDC_INCLUDED), List(IDC_NOT_INCLUDED));
    case IDC_BROWSE:
        return OnBrowse();
    // The form decides whether nominal values apply at all, so either button refreshes them.
    case IDC_CFG_OLD:
    case IDC_CFG_NEW:
        return UpdateNominalValues();
    case IDC_IS_PRIMARY:
        return OnIsPrimary();
    }
}

void CDlgComtradeExport::OnOK() {
    // A repeated OK starts over and does not add the channels twice. Their meanings and nominal
    // values are already in m_offered by now.
    m_settings.channels.clear();
    for (const int index : List(IDC_INCLUDED).GetAllData())
        m_settings.channels.push_back(m_offered[index]);
    CDialog::OnOK();
}

void CDlgComtradeExport::OnBrowse() {
    // Starts from the text in the box, since m_fileName may be older than what the user has typed.
    // Without a chosen path the box keeps its text.
    const CWindow edit = Item(IDC_FILE_NAME);
    if (const auto path = AskSaveFileName(ComtradeFilePrompt(Handle(), edit.GetText())))
        edit.SetText(*path);
}

// Adding runs forwards to hand the entries over in their order. Deleting runs backwards, because
// each deletion moves the later entries up: with rows 1 and 2 selected, deleting row 1 first would
// turn row 2 into row 1, and a forward loop would step over it.
void CDlgComtradeExport::MoveSelected(const CListBox& from, const CListBox& to) {
    for (int entry = 0; entry < from.GetCount(); ++entry) {
        if (from.IsSelected(entry))
            to.Add(from.GetItemText(entry), from.GetItemData(entry));
    }
    for (int entry = from.GetCount() - 1; entry >= 0; --entry) {
        if (from.IsSelected(entry))
            from.Delete(entry);
    }
    to.Focus();  // The button that has it is about to be disabled.
    // Windows reports selection changes made by the user, not those that come from deleting
    // entries in code, so both lists are refreshed here.
    UpdateIncludeButton();
    OnSelChangeIncluded();
}

void CDlgComtradeExport::UpdateIncludeButton() {
    Item(IDC_INCLUDE).Enable(!List(IDC_NOT_INCLUDED).GetSelectedData().empty());
}

void CDlgComtradeExport::OnSelChangeIncluded() {
    const std::vector<ExportChannel*> selected = SelectedChannels();
    Item(IDC_EXCLUDE).Enable(!selected.empty());
    // Several selected channels, or none, show as having no meaning. Selecting the row from code
    // sends no notification, so OnSelChangePhysical does not run and store that in the channels.
    const PhysicalCode code = selected.size() == 1 ? selected.front()->physical.code : PhysicalCode::None;
    List(IDC_PHYSICAL).SetCurSel(Saturate(std::ranges::find(kMeanings, code, &Meaning::code) - kMeanings));
    UpdateNominalValues();
}

/// A meaning belongs to one included channel at most.
void CDlgComtradeExport::OnSelChangePhysical() {
    const std::vector<int> chosen = List(IDC_PHYSICAL).GetSelectedData();
    if (chosen.empty())
        return;
    const auto code = static_cast<PhysicalCode>(chosen.front());
    // The old holder loses the meaning before the selected channel gets it. In the other order,
    // the loop would clear the new holder as well.
    for (const int index : List(IDC_INCLUDED).GetAllData()) {
        if (m_offered[index].physical.code == code)
            m_offered[index].physical.code = PhysicalCode::None;
    }
    for (ExportChannel* channel : SelectedChannels())
        channel->physical.code = code;
}

// Takes over the text at each change, as DoDataExchange leaves out these two boxes. `value` picks
// the nominal value that belongs to the box.
void CDlgComtradeExport::OnChangeNominal(int id, double PHYSICAL::*value) {
    const std::string text = Item(id).GetText();
    // Text that ShowNominalValues sets must not come back as input: a secondary value of 57.74,
    // shown with one decimal, would be stored as 57.7. An empty box can stand for differing values
    // and must not set them all to 0.
    if (m_showingNominalValues || text.empty() || !IsWindowEnabled(Item(id).Handle()))
        return;
    for (ExportChannel* channel : SelectedChannels())
        channel->physical.*value = ParseDouble(WithStandardDecimalPoint(text));
}

void CDlgComtradeExport::OnIsPrimary() {
    UpdateData(Exchange::FromControls);
    // A click may leave the box in its undecided state. That counts as false, and the box is then
    // updated to show it.
    m_isPrimary = m_isPrimary.value_or(false);
    for (ExportChannel* channel : SelectedChannels())
        channel->physical.isPrimary = *m_isPrimary;
    UpdateData(Exchange::ToControls);
}

/// Only the analog channels of the 1997 form have a meaning and nominal values, and the older form needs its rate.
void CDlgComtradeExport::UpdateNominalValues() {
    // Reads the controls first, or the write at the end would replace what the user has typed with
    // older values. That write also shows m_isPrimary, so ShowNominalValues has to run in between.
    UpdateData(Exchange::FromControls);
    const std::vector<ExportChannel*> selected = SelectedChannels();
    const auto isAnalog = [](const ExportChannel* channel) { return channel->signal->IsCurve(); };
    // One binary channel in the selection is enough to rule out the fields for all of it.
    const bool applicable = m_settings.is1997 && std::ranges::all_of(selected, isAnalog);

    // A meaning can be given to a single channel only, while nominal values can be set for several
    // at once.
    EnableItems({IDC_PHYSICAL_LABEL, IDC_PHYSICAL}, applicable && selected.size() == 1);
    EnableItems({IDC_NOMINAL_GROUP, IDC_PRIMARY_LABEL, IDC_PRIMARY, IDC_SECONDARY_LABEL, IDC_SECONDARY, IDC_IS_PRIMARY},
                applicable);
    ShowNominalValues(applicable ? selected : std::vector<ExportChannel*>());

    Item(IDC_WRITE_SAMPLE_RATE).Enable(m_settings.is1997);
    if (!m_settings.is1997)
        m_settings.writeSampleRate = true;
    UpdateData(Exchange::ToControls);
}

void CDlgComtradeExport::ShowNominalValues(const std::vector<ExportChannel*>& channels) {
    const PHYSICAL first = channels.empty() ? PHYSICAL() : channels.front()->physical;
    // With no channels this is false from the start, which leaves both boxes empty instead of
    // showing default values.
    bool valuesAgree = !channels.empty();
    m_isPrimary = first.isPrimary;
    for (const ExportChannel* channel : channels) {
        const PHYSICAL& physical = channel->physical;
        // One differing value empties both boxes: 100 and 1 next to 100 and 5 shows neither the
        // primary nor the secondary value.
        valuesAgree = valuesAgree && physical.primary == first.primary && physical.secondary == first.secondary;
        if (physical.isPrimary != first.isPrimary)
            m_isPrimary.reset();
    }

    // The change notifications arrive while SetText runs, so it is enough to hold the flag over
    // these two calls.
    const ScopedValue showing(m_showingNominalValues, true);
    Item(IDC_PRIMARY).SetText(valuesAgree ? FormatFixed(first.primary, 0) : "");
    Item(IDC_SECONDARY).SetText(valuesAgree ? WithLocalDecimalPoint(FormatFixed(first.secondary, 1)) : "");
}

// The pointers lead into m_offered, so edits through them last, and they stay valid as long as
// that vector is not resized. Only the included list counts; a selection in the other list is
// ignored.
std::vector<ExportChannel*> CDlgComtradeExport::SelectedChannels() {
    std::vector<ExportChannel*> channels;
    for (const int index : List(IDC_INCLUDED).GetSelectedData())
        channels.push_back(&m_offered[index]);
    return channels;
}

void CDlgComtradeExport::EnableItems(std::initializer_list<int> ids, bool enable) const {
    for (const int id : ids)
        Item(id).Enable(enable);
}
