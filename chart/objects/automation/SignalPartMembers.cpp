/*
 * Publishes a signal part to automation hosts through a table of ids and names, with adapters for
 * formula terms, points and sample arrays owned by the host. An external array is queried and
 * checked once, then handed to the part as a view of the host's memory together with a reference
 * that keeps its owner alive. Point changes request a redraw of the strip.
 */
#include "chart/objects/automation/InterfaceIds.h"
#include "chart/objects/automation/SampleArray.h"
#include "chart/objects/signal/QZSignalPart.h"
#include "platform/ole/Dispatch.h"

namespace {

using P = CQZSignalPart;

// The nType of SetExternalYArray; any other means the part's own values.
constexpr short kExternalDoubles = 0;
constexpr short kExternalFloats = 1;

/// None unless the object is a sample array with elements of that type.
std::optional<ExternalArray> QuerySamples(IUnknown* object, VARTYPE wantedType) {
    // An object that is null or lacks the interface ends as an empty pointer and is refused below,
    // before GetSamples is called.
    const ComPtr<IQZSampleArray> source = QueryAs<IQZSampleArray>(object);
    VARTYPE type = VT_EMPTY;
    LONG count = 0;
    const void* data = nullptr;
    if (!source || FAILED(source->GetSamples(&type, &count, &data)))
        return std::nullopt;
    // The type must match exactly, since the elements are read in place and not converted. A null
    // pointer is accepted only with a count of 0.
    if (type != wantedType || count < 0 || (count > 0 && !data))
        return std::nullopt;

    ExternalArray array;
    // The spans merely point into the host's memory. This second reference outlives the local one
    // and is released with the last copy of the array, so it must travel with the spans.
    array.keeper = std::make_shared<ComPtr<IQZSampleArray>>(source);
    if (type == VT_R8)
        array.doubles = std::span(static_cast<const double*>(data), count);
    else
        array.floats = std::span(static_cast<const float*>(data), count);
    return array;
}

// An object that is refused changes nothing: the part keeps the X values it had.
void AttachXArray(P& part, IUnknown* object, int start, int count) {
    if (auto array = QuerySamples(object, VT_R8))
        part.SetExternalXArray(std::move(*array), start, count);
}

void AttachYArray(P& part, IUnknown* object, int start, int count, short kind) {
    // Any other kind, such as 2, detaches the external array without looking at the object. With
    // kind 0 or 1 a refused object leaves the present array attached instead.
    if (kind != kExternalDoubles && kind != kExternalFloats)
        part.SetExternalYArray(std::nullopt, start, count);
    else if (auto array = QuerySamples(object, kind == kExternalDoubles ? VT_R8 : VT_R4))
        part.SetExternalYArray(std::move(array), start, count);
}

void AddFormulaValue(P& part, double amplitude, double frequency, double phi, double tauInv) {
    part.AddFormulaTerm({amplitude, frequency, phi, tauInv});
}

void AddFormulaExponential(P& part, double amplitude, double tauInv) {
    part.AddFormulaTerm(FORMEL::Exponential(amplitude, tauInv));
}

void AddFormulaSinus(P& part, double amplitude, double frequency, double phi) {
    part.AddFormulaTerm(FORMEL::Sine(amplitude, frequency, phi));
}

short GetShortType(const P& part) {
    return static_cast<short>(part.GetType());
}

bool SetData(P& part, short index, double x, double y) {
    // The strip is requested before the outcome is known, so a refused index redraws as well.
    // RemoveData and InsertData do the same.
    part.RequestRedraw(Redraw::Strip);
    return part.SetPoint(index, x, y);
}

bool RemoveData(P& part, short index) {
    part.RequestRedraw(Redraw::Strip);
    return part.RemovePoint(index);
}

bool InsertData(P& part, short index, double x, double y) {
    part.RequestRedraw(Redraw::Strip);
    return part.InsertPoint(index, x, y);
}

}  // namespace

// DeltaX is a stored field whose hook passes the new value through SetDeltaX; XEnd has no such
// hook. The ids are fixed for hosts, as in the other tables.
const DispatchTable<CQZSignalPart>& CQZSignalPart::Members() {
    // clang-format off
    static const DispatchTable<P> members(kSignalPartInterfaceId, {
        Method(1, "AddFormulaValue", AddFormulaValue),
        Method(2, "AddFormulaExponential", AddFormulaExponential),
        Method(3, "AddFormulaSinus", AddFormulaSinus),
        Method(4, "ClearFormula", [](P& part) { part.SetFormula({}); }),
        Stored(5, "XEnd", &P::m_xEnd),
        Stored(6, "DeltaX", &P::m_deltaX, [](P& part) { part.SetDeltaX(part.m_deltaX); }),
        Property(7, "Type", GetShortType, [](P& part, short type) { part.SetPartType(PartType{type}); }),
        Method(8, "SetData", SetData),
        Method(9, "RemoveData", RemoveData),
        Method(10, "InsertData", InsertData),
        Method(11, "ClearAll", &P::ClearAll),
        Method(12, "GetXData", [](P& part, short index) { return part.GetPointByIndex(index)->x; }),
        Method(13, "GetYData", [](P& part, short index) { return part.GetPointByIndex(index)->y; }),
        Method(14, "SetExternalXArray", AttachXArray),
        Method(15, "SetExternalYArray", AttachYArray),
        Property(16, "XOffset", &P::GetXOffset, &P::SetXOffset),
    });
    // clang-format on
    return members;
}
