/*
 * Publishes a signal to automation hosts: a table of ids and names leads either straight to a
 * member of CQZSignal or to one of the adapters in the unnamed namespace. The adapters convert
 * between the interface's types and those of the class, check null signals and array shapes, and
 * turn an absent result into a plain number that a host can read. Several of them also request the
 * redraw that a change needs, Diagrams in most cases and Layout where an axis may change. None of
 * them keeps state; what a call changes is in the signal it is given.
 */
#include "chart/objects/automation/InterfaceIds.h"
#include "chart/objects/signal/QZSignal.h"
#include "platform/ole/Dispatch.h"
#include "platform/win/DC.h"

namespace {

using S = CQZSignal;

/// What the block methods answer when they change nothing.
constexpr int kRefused = -1;

// Adapters between the types of the interface and those of the class.

template <auto Getter>
short GetShort(const S& signal) {
    // One adapter serves getters that return an int and those that return an enumeration such as
    // SignalType. It is a plain cast with no saturation, unlike the one in CountPoints.
    return static_cast<short>((signal.*Getter)());
}

// Value has to be named in the table because the type of Setter depends on it. The braces refuse a
// narrowing conversion, so a setter whose type cannot hold every short does not compile. The
// number itself is not checked here: the setter gets whatever the host sent. ClearFormula uses
// this too, as a method with one short argument.
template <class Value, void (S::*Setter)(Value)>
void PutShort(S& signal, short value) {
    (signal.*Setter)(Value{value});
}

// Reading and writing are not mirror images. An OLE colour can name a system colour instead of
// giving its components, so a put goes through TranslateColor first, and the signal stores the
// result. A host that puts a system colour therefore reads back the translated one.
template <auto Getter, auto Setter>
auto ColorProperty(DISPID id, const char* name) {
    return Property(
        id, name, [](const S& signal) { return OleColor{(signal.*Getter)()}; },
        [](S& signal, OleColor color) { (signal.*Setter)(TranslateColor(color)); });
}

// The cursor is a template argument, so the lambdas capture nothing. Cursors count from 0 while
// the published names count from 1: ShowYHairCursor1 is cursor 0.
template <int Cursor>
auto HairCursorProperty(DISPID id, const char* name) {
    return Property(
        id, name, [](const S& signal) { return signal.GetYHairCursor(Cursor); },
        [](S& signal, bool show) { signal.SetYHairCursor(Cursor, show); });
}

// Values

double GetReferenceValue(S& signal, double x) {
    // Only a binary signal has reference values. For other types the answer is 0, which a host
    // cannot tell from a stored 0.
    return signal.GetSignalType() == SignalType::Binary ? *signal.GetBinaryValueAt(x, kReferencePart) : 0;
}

// Binary signals are asked first because their values lie in a part of their own and are not read
// through GetValueAt. A signal that is neither binary nor a curve answers 0.
double GetValue(S& signal, double x) {
    if (signal.GetSignalType() == SignalType::Binary)
        return *signal.GetBinaryValueAt(x, kValuePart);
    return signal.IsCurve() ? *signal.GetValueAt(x) : 0;
}

void SetValue(S& signal, double x, double y) {
    // Such a signal shows quantities of other signals, so a value from the host is dropped without
    // notice and no redraw is requested.
    if (signal.UsesReferences())
        return;
    // Binary values are shorts, so y is limited to that range first: 40000 is stored as 32767.
    // Other signals take the double as it is.
    if (signal.GetSignalType() == SignalType::Binary)
        signal.SetBinaryValue(x, Saturate<short>(y), kValuePart);
    else
        signal.SetValueAt(x, y);
    signal.RequestRedraw(Redraw::Diagrams);
}

void SetReferenceValue(S& signal, double x, double y) {
    // The limits are those of SetValue: -50000 becomes -32768. Only the part written to differs.
    signal.SetBinaryValue(x, Saturate<short>(y), kReferencePart);
    signal.RequestRedraw(Redraw::Diagrams);
}

void SetState(S& signal, double x, short marker, const std::string& text) {
    signal.SetStateValue(x, marker, text);
}

bool SetBar(S& signal, short index, double y, const std::string& text) {
    return signal.SetBarData(index, y, text);
}

// Index 0 serves GetValueX and index 1 serves GetValueY. A reference that is not set gives 0
// instead of an error, so the host can ask before SetRefSignals has been called.
template <int Index>
double GetValueOfReference(const S& signal, double t) {
    const S* reference = signal.GetRefSignal(Index);
    return reference ? *reference->PeekValueAt(t) : 0;
}

void PinComment(S& signal, double x, double y, const std::string& text, int style) {
    signal.AddComment({x, y, text, style});
    signal.RequestRedraw(Redraw::Diagrams);
}

void RemoveComments(S& signal) {
    signal.RemoveAllComments();
    signal.RequestRedraw(Redraw::Diagrams);
}

// Gaps

void AddGap(S& signal, double x) {
    signal.AddInvalidX(x);
    signal.RequestRedraw(Redraw::Diagrams);
}

void RemoveGaps(S& signal) {
    signal.RemoveAllInvalidX();
    signal.RequestRedraw(Redraw::Diagrams);
}

// Points; each of these exists with a short and with a long index.

template <class Index>
bool SetPoint(S& signal, Index index, double x, double y) {
    return signal.SetData(index, x, y);
}

template <class Index>
bool InsertPoint(S& signal, Index index, double x, double y) {
    return signal.InsertData(index, x, y);
}

template <class Index>
bool RemovePoint(S& signal, Index index) {
    return signal.RemoveData(index);
}

template <class Index>
double GetPointX(S& signal, Index index) {
    return signal.GetPointByIndex(index)->x;
}

template <class Index>
double GetPointY(S& signal, Index index) {
    return signal.GetYData(index);
}

// Counts the points of part 0 only. The count saturates instead of wrapping: with 100000 points
// GetNumData answers 32767 and GetNumDataLong 100000, so a loop over the short count never meets a
// negative limit.
template <class Index>
Index CountPoints(const S& signal) {
    return Saturate<Index>(signal.GetNumDataOfPart(0));
}

// Range and parts

void SetBegin(S& signal, double x) {
    signal.SetXBegin(x);
    signal.RequestRedraw(Redraw::Diagrams);
}

void SetEnd(S& signal, double x) {
    signal.SetXEnd(x);
    signal.RequestRedraw(Redraw::Diagrams);
}

/// Parts that go take their samples with them; new parts are empty.
void SetPartCount(S& signal, short count) {
    // The old count is compared with the one the signal has afterwards, not with the count asked
    // for, so a request that changes nothing causes no redraw. Going from 3 parts to 1 redraws;
    // going from 1 to 3 does not, since there is nothing new to show.
    const int before = signal.GetNumParts();
    signal.SetNumSignalParts(count);
    if (signal.GetNumParts() < before)
        signal.RequestRedraw(Redraw::Diagrams);
}

// The four numbers fill the term by position, so their order must stay that of the term's fields.
void AddFormulaValue(S& signal, short index, double amplitude, double frequency, double phi, double tauInv) {
    signal.AddFormulaTerm(index, {amplitude, frequency, phi, tauInv});
}

void AddFormulaExponential(S& signal, short index, double amplitude, double tauInv) {
    signal.AddFormulaTerm(index, FORMEL::Exponential(amplitude, tauInv));
}

void AddFormulaSinus(S& signal, short index, double amplitude, double frequency, double phi) {
    signal.AddFormulaTerm(index, FORMEL::Sine(amplitude, frequency, phi));
}

double GetEndOfPart(const S& signal, short index) {
    return signal.GetSigPartXEnd(index);
}

void SetEndOfPart(S& signal, short index, double x) {
    signal.SetSigPartXEnd(index, x);
}

double GetStepOfPart(const S& signal, short index) {
    // An index without a part answers 1, not 0, so a host that divides by the step does not divide
    // by zero in that case.
    return signal.GetPart(index) ? signal.GetPartDeltaX(index) : 1;
}

void SetStepOfPart(S& signal, short index, double deltaX) {
    signal.SetSigPartDeltaX(index, deltaX);
}

// An index without a part answers 0, so this number alone does not prove that the part exists.
short GetTypeOfPart(const S& signal, short index) {
    const CQZSignalPart* part = signal.GetPart(index);
    return part ? static_cast<short>(part->GetType()) : short{0};
}

void SetTypeOfPart(S& signal, short index, short type) {
    signal.SetSigPartType(index, PartType{type});
}

// Other signals

/// The signal takes its quantities from the references, so its axis may change.
bool LinkReferences(S& signal, S* first, S* second) {
    // Null references are passed on, unlike in the functions below, and SetRefSignals decides
    // about them. The redraw is requested only once it has accepted the pair.
    if (!signal.SetRefSignals(first, second))
        return false;
    signal.RequestRedraw(Redraw::Layout);
    return true;
}

bool BecomeDifference(S& signal, S* first, S* second) {
    // A signal that shows references is refused, as is a missing operand; in both cases nothing
    // changes and no redraw is requested. Past this check the redraw is requested whatever
    // Difference then answers.
    if (signal.UsesReferences() || !first || !second)
        return false;
    signal.RequestRedraw(Redraw::Diagrams);
    return signal.Difference(*first, *second);
}

bool BecomeSum(S& signal, S* first, S* second) {
    if (!first || !second)
        return false;
    signal.RequestRedraw(Redraw::Diagrams);
    return signal.Sum(*first, *second);
}

void BecomeInverse(S& signal, S* other) {
    // A missing signal is ignored. The method returns nothing, so the host gets no sign of it;
    // BecomeCopy behaves the same way.
    if (!other)
        return;
    signal.RequestRedraw(Redraw::Diagrams);
    signal.Inverse(*other);
}

void BecomeCopy(S& signal, S* other) {
    if (!other)
        return;
    signal.RequestRedraw(Redraw::Diagrams);
    signal.CopyFrom(*other);
}

// Blocks

/// None unless the variant holds a two-dimensional array of doubles with at least that many columns.
std::optional<CArrayView<double>> TableIn(const VARIANT& data, std::size_t columns) {
    // Only arrays of doubles get past this step, as no elements are converted. Extra columns are
    // accepted and ignored: a table of 5 rows and 4 columns will do where 2 columns are needed.
    const auto array = CArrayView<double>::Of(data);
    if (!array || array->Dimensions() != 2 || array->Extent(1) < columns)
        return std::nullopt;
    // A table without rows is valid and means an empty block. One that claims rows but yields no
    // elements is refused, so that no column is read from it.
    return array->Extent(0) == 0 || !array->Elements().empty() ? array : std::nullopt;
}

// The first two columns are the rows' data; ReplaceBlock reads the third one itself. Callers keep
// the table in a local variable until the signal has taken the rows, and that should stay so,
// because the columns come from a view of the host's array.
SampleRows RowsOf(const CArrayView<double>& table) {
    return {table.Column(0), table.Column(1)};
}

// The number of dimensions picks the meaning. A table of two columns brings its own positions, so
// xStart is ignored; a one-dimensional array holds values alone and is placed from xStart on.
// Anything else, such as a two-dimensional array with a single column, leaves the signal as it was
// without telling the host.
void TakeValueArray(S& signal, double xStart, const VARIANT& data) {
    if (const auto table = TableIn(data, 2))
        signal.SetValueArray(RowsOf(*table));
    else if (const auto array = CArrayView<double>::Of(data); array && array->Dimensions() == 1)
        signal.SetValueArray(xStart, array->Elements());
}

// An unsuitable array and a refusal by the signal both end as -1, so the host cannot tell which of
// them it was. MergeBlock and ReplaceBlock answer in the same way.
int InsertBlock(S& signal, int index, const VARIANT& data) {
    const auto table = TableIn(data, 2);
    return table ? signal.InsertDataBlock(index, RowsOf(*table)).value_or(kRefused) : kRefused;
}

int MergeBlock(S& signal, const VARIANT& data) {
    const auto table = TableIn(data, 2);
    return table ? signal.MergeDataBlock(RowsOf(*table)).value_or(kRefused) : kRefused;
}

int RemoveBlock(S& signal, int first, int last) {
    // The count must be taken before the removal, as it is what shows whether points really went.
    // With 10 points, a removal that leaves 4 redraws and answers 4, one that hits nothing answers
    // 10 without a redraw, and a refused one answers -1.
    const int before = signal.GetNumDataOfPart(0);
    const std::optional<int> left = signal.RemoveDataBlock(first, last);
    if (left && *left < before)
        signal.RequestRedraw(Redraw::Diagrams);
    return left.value_or(kRefused);
}

/// Each row names its own target, so the start is not used.
int ReplaceBlock(S& signal, int /*start*/, const VARIANT& data) {
    // The third column holds the targets, as doubles like the rest of the table, so two columns
    // are not enough here.
    const auto table = TableIn(data, 3);
    return table ? signal.ReplaceDataBlock(RowsOf(*table), table->Column(2)).value_or(kRefused) : kRefused;
}

// Looks in part 0 only, and only if the signal is of type Sampled. In other cases, and without a
// part, the answer is -1, which is no valid index.
int GetLeftIndex(const S& signal, double x) {
    const CQZSignalPart* part = signal.GetPart(0);
    return part && signal.GetSignalType() == SignalType::Sampled ? part->FindIndex(x) : -1;
}

}  // namespace

// Built on the first call and shared by all signals. Hosts may bind to the ids early, so ids are
// neither reused nor renumbered. Ids 45 to 48, 61 and 62 take or return shorts; 76 to 81 are the
// same operations with int. Names used here are looked up in the class first, so an adapter must
// not share its name with a class member: one called SetData would be hidden by the class's own
// SetData.
const DispatchTable<CQZSignal>& CQZSignal::Members() {
    // clang-format off
    static const DispatchTable<S> members(kSignalInterfaceId, {
        Property(1, "LineWidth", &S::GetLineWidth, &S::SetLineWidth),
        Property(2, "Enable", &S::IsEnabled, &S::SetEnabled),
        ColorProperty<&S::GetColor, &S::SetColor>(3, "Color"),
        Property(4, "LineStyle", GetShort<&S::GetLineStyle>, PutShort<int, &S::SetLineStyle>),
        Property(5, "StickCursor", &S::IsCursorSticky, &S::SetStickCursor),
        Property(6, "Marker", GetShort<&S::GetMarker>, PutShort<int, &S::SetMarker>),
        Property(7, "ShowMarker", &S::IsMarkerVisible, &S::SetShowMarker),
        HairCursorProperty<0>(8, "ShowYHairCursor1"),
        HairCursorProperty<1>(9, "ShowYHairCursor2"),
        Property(10, "Name", &S::GetName, &S::SetName),
        Property(11, "XUnit", &S::GetXUnit, &S::SetXUnit),
        Property(12, "YUnit", &S::GetYUnit, &S::SetYUnit),
        Property(13, "ShowName", &S::GetShowName, &S::SetShowName),
        Property(14, "XBegin", &S::GetXBegin, SetBegin),
        Property(15, "XEnd", &S::GetXEnd, SetEnd),
        ColorProperty<&S::GetReferenceColor, &S::SetReferenceColor>(16, "ReferenceColor"),
        Property(17, "Type", GetShort<&S::GetSignalType>, PutShort<SignalType, &S::SetType>),
        Property(18, "DeltaX", &S::GetDeltaX, &S::SetDeltaX),
        Property(19, "NumSignalParts", GetShort<&S::GetNumParts>, SetPartCount),
        Property(20, "ShowReference", &S::IsReferenceShown, &S::SetShowReference),
        Property(21, "SucceedingValue", &S::GetSucceedingValue, &S::SetSucceedingValue),
        Method(22, "ClearAll", &S::ClearAll),
        Method(23, "GetMinYValue", &S::GetMinY),
        Method(24, "GetMaxYValue", &S::GetMaxY),
        Method(25, "GetValue", GetValue),
        Method(26, "SetValue", SetValue),
        Method(27, "GetReferenceValue", GetReferenceValue),
        Method(28, "SetReferenceValue", SetReferenceValue),
        Method(29, "SetStateValue", SetState),
        Method(30, "GetStateMarker", [](S& s, double x) { return static_cast<short>(s.GetStateInForce(x)->marker); }),
        Method(31, "GetStateText", [](S& s, double x) { return s.GetStateInForce(x)->text; }),
        Method(32, "AddFormulaValue", AddFormulaValue),
        Method(33, "AddFormulaExponential", AddFormulaExponential),
        Method(34, "AddFormulaSinus", AddFormulaSinus),
        Method(35, "ClearFormula", PutShort<int, &S::ClearFormula>),
        Method(36, "Difference", BecomeDifference),
        Method(37, "Sum", BecomeSum),
        Property(38, "SigPartXEnd", GetEndOfPart, SetEndOfPart),
        Property(39, "SigPartDeltaX", GetStepOfPart, SetStepOfPart),
        Property(40, "SigPartType", GetTypeOfPart, SetTypeOfPart),
        Method(41, "Inverse", BecomeInverse),
        Method(42, "ConvertToSample", &S::ConvertToSample),
        Property(43, "EnableCompression", &S::GetEnableCompression, &S::SetEnableCompression),
        Property(44, "NumberCompressionPoints", &S::GetNumberCompressionPoints, &S::SetNumberCompressionPoints),
        Method(45, "SetData", SetPoint<short>),
        Method(46, "GetXData", GetPointX<short>),
        Method(47, "GetYData", GetPointY<short>),
        Method(48, "GetNumData", CountPoints<short>),
        Property(49, "EnableFill", &S::GetEnableFill, &S::SetEnableFill),
        Property(50, "UserInfo", [](S& s, short index) { return s.GetUserInfoAt(index); }, &S::SetUserInfoAt),
        Method(51, "GetValueX", GetValueOfReference<0>),
        Method(52, "GetValueY", GetValueOfReference<1>),
        Method(53, "SetRefSignals", LinkReferences),
        Property(54, "DrawDiscrete", &S::GetDrawDiscrete, &S::SetDrawDiscrete),
        Method(55, "SetBarData", SetBar),
        Method(56, "GetTextData", [](S& s, short index) { return s.GetTextAt(index)->text; }),
        ColorProperty<&S::GetFillColorRef, &S::SetFillColor>(57, "FillColor"),
        Property(58, "OutputFactor", &S::GetOutputFactor, &S::SetOutputFactor),
        Property(59, "MarkerSize", &S::GetMarkerSize, &S::SetMarkerSize),
        Property(60, "FillMarker", &S::GetFillMarker, &S::SetFillMarker),
        Method(61, "InsertData", InsertPoint<short>),
        Method(62, "RemoveData", RemovePoint<short>),
        Property(63, "FillStyle", &S::GetFillStyle, &S::SetFillStyle),
        Method(64, "Part", [](S& s, short index) { return s.GetPart(index); }),
        Method(65, "SetValueArray", TakeValueArray),
        Property(66, "ZOrder", &S::GetZOrder, &S::SetZOrder),
        Property(67, "MarkerLineWidth", &S::GetMarkerLineWidth, &S::SetMarkerLineWidth),
        Property(68, "Interactive", &S::IsInteractive, &S::SetInteractive),
        Method(69, "AddComment", PinComment),
        Method(70, "RemoveAllComments", RemoveComments),
        Method(71, "AddInvalidX", AddGap),
        Method(72, "RemoveAllInvalidX", RemoveGaps),
        Method(73, "Copy", BecomeCopy),
        Property(74, "SaveCompressed", &S::GetSaveCompressed, &S::SetSaveCompressed),
        Property(75, "FillMode", &S::GetFillMode, &S::SetFillMode),
        Method(76, "SetDataLong", SetPoint<int>),
        Method(77, "GetNumDataLong", CountPoints<int>),
        Method(78, "GetXDataLong", GetPointX<int>),
        Method(79, "GetYDataLong", GetPointY<int>),
        Method(80, "InsertDataLong", InsertPoint<int>),
        Method(81, "RemoveDataLong", RemovePoint<int>),
        Method(82, "GetNumInvalidX", &S::GetNumInvalidX),
        Method(83, "GetInvalidX", &S::GetInvalidX),
        Method(84, "InsertDataBlock", InsertBlock),
        Method(85, "MergeDataBlock", MergeBlock),
        Method(86, "RemoveDataBlock", RemoveBlock),
        Method(87, "GetLeftIndex", GetLeftIndex),
        Property(88, "InvalidY", &S::GetInvalidY, &S::SetInvalidY),
        Property(89, "BarBaseLine", &S::GetBarBaseLine, &S::SetBarBaseLine),
        Method(90, "ReplaceDataBlock", ReplaceBlock),
    });
    // clang-format on
    return members;
}
