#include "platform/ole/Variant.h"

#include <algorithm>
#include <new>
#include <vector>

UniqueBstr MakeBstr(std::string_view text) {
    const std::wstring wide = Widen(text);
    UniqueBstr result(SysAllocStringLen(wide.data(), CountOf(wide)));
    if (!result)
        throw std::bad_alloc();
    return result;
}

std::string FromBstr(BSTR text) {
    return Narrow({text, SysStringLen(text)});
}

Variant::Variant(bool value) {
    vt = VT_BOOL;
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(short value) {
    vt = VT_I2;
    iVal = value;
}

Variant::Variant(int value) {
    vt = VT_I4;
    lVal = value;
}

Variant::Variant(unsigned value) {
    vt = VT_UI4;
    ulVal = value;
}

Variant::Variant(double value) {
    vt = VT_R8;
    dblVal = value;
}

Variant::Variant(std::string_view value) {
    bstrVal = MakeBstr(value).release();
    vt = VT_BSTR;
}

Variant::Variant(IDispatch* value) {
    vt = VT_DISPATCH;
    pdispVal = ComPtr<IDispatch>(value).Detach();
}

const VARIANT& Dereferenced(const VARIANT& value) {
    return value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal ? *value.pvarVal : value;
}

IUnknown* ObjectIn(const VARIANT& value) {
    const VARIANT& content = Dereferenced(value);
    switch (content.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return nullptr;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        return content.punkVal;
    case VT_BYREF | VT_UNKNOWN:
    case VT_BYREF | VT_DISPATCH:
        return content.ppunkVal ? *content.ppunkVal : nullptr;
    default:
        throw CComError(DISP_E_TYPEMISMATCH);
    }
}

Variant Coerce(const VARIANT& value, VARTYPE type, LCID locale) {
    const VARIANT& content = Dereferenced(value);
    // A VT_UNKNOWN has no value, and may be a handle that must not be called.
    if (content.vt == VT_UNKNOWN || ((content.vt & VT_BYREF) && !content.byref))
        throw CComError(DISP_E_TYPEMISMATCH);
    Variant result;
    const HRESULT status = VariantChangeTypeEx(&result, const_cast<VARIANT*>(&content), locale, 0, type);
    if (FAILED(status))
        throw CComError(status == DISP_E_OVERFLOW || status == E_OUTOFMEMORY ? status : DISP_E_TYPEMISMATCH);
    return result;
}

std::uint32_t CoerceToBits(const VARIANT& value, LCID locale) {
    const double number = std::rint(Coerce(value, VT_R8, locale).dblVal);
    if (!(number >= INT32_MIN && number <= UINT32_MAX))
        throw CComError(DISP_E_OVERFLOW);
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(number));
}

SAFEARRAY* ArrayIn(const VARIANT& value, VARTYPE elementType) {
    const VARIANT& content = Dereferenced(value);
    SAFEARRAY* array = nullptr;
    if (content.vt == (VT_ARRAY | elementType))
        array = content.parray;
    else if (content.vt == (VT_BYREF | VT_ARRAY | elementType) && content.pparray)
        array = *content.pparray;
    if (!array || array->cDims == 0)
        return nullptr;

    // The variant's word for the type is the caller's; the array knows how large its elements are.
    const std::size_t size = elementType == VT_R8 ? sizeof(double) : elementType == VT_I4 ? sizeof(int) : sizeof(void*);
    return array->cbElements == size ? array : nullptr;
}

Variant MakeArray(VARTYPE elementType, std::initializer_list<std::size_t> extents) {
    std::vector<SAFEARRAYBOUND> bounds;
    for (const std::size_t extent : extents)
        bounds.push_back({Saturate<ULONG>(extent), 0});
    Variant result;
    result.parray = SafeArrayCreate(elementType, CountOf(bounds), bounds.data());
    if (!result.parray)
        throw std::bad_alloc();
    result.vt = static_cast<VARTYPE>(VT_ARRAY | elementType);
    return result;
}

Variant MakeArray(std::span<const double> values) {
    Variant array = MakeArray(VT_R8, {values.size()});
    std::ranges::copy(values, static_cast<double*>(array.parray->pvData));
    return array;
}

Variant MakeArray(std::span<const ComPtr<IDispatch>> objects) {
    Variant array = MakeArray(VT_DISPATCH, {objects.size()});
    std::ranges::transform(objects, static_cast<IDispatch**>(array.parray->pvData),
                           [](ComPtr<IDispatch> object) { return object.Detach(); });
    return array;
}
