#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/base/Color.h"
#include "platform/ole/Com.h"

struct BstrFreer {
    void operator()(BSTR text) const { SysFreeString(text); }
};
using UniqueBstr = std::unique_ptr<wchar_t, BstrFreer>;

UniqueBstr MakeBstr(std::string_view text);
/// Empty for null.
std::string FromBstr(BSTR text);

/// Owns the content of a VARIANT.
class Variant : public VARIANT {
public:
    Variant() { VariantInit(this); }
    Variant(Variant&& other) noexcept : VARIANT(other.Detach()) {}
    Variant& operator=(Variant other) noexcept {
        std::swap<VARIANT>(*this, other);
        return *this;
    }
    ~Variant() { VariantClear(this); }

    explicit Variant(bool value);
    explicit Variant(short value);
    explicit Variant(int value);
    explicit Variant(long value) : Variant(static_cast<int>(value)) {}
    explicit Variant(unsigned value);
    explicit Variant(double value);
    explicit Variant(OleColor value) : Variant(static_cast<int>(value)) {}
    explicit Variant(std::string_view value);
    explicit Variant(const char* value) : Variant(std::string_view(value)) {}
    explicit Variant(IDispatch* value);
    template <std::derived_from<IDispatch> Interface>
    explicit Variant(const ComPtr<Interface>& value) : Variant(static_cast<IDispatch*>(value.Get())) {}
    template <class Enum>
    requires std::is_enum_v<Enum>
    explicit Variant(Enum value) : Variant(static_cast<std::underlying_type_t<Enum>>(value)) {}

    /// Hands the content to the caller.
    VARIANT Detach() noexcept {
        const VARIANT content = *this;
        vt = VT_EMPTY;
        return content;
    }
};

/// The variant itself, or the one that it refers to: VBScript passes every variable by reference.
const VARIANT& Dereferenced(const VARIANT& value);

/// The object in a variant, with no reference added and no call made to it. Null for an empty or null value;
/// DISP_E_TYPEMISMATCH for any other.
IUnknown* ObjectIn(const VARIANT& value);

/// Converts as automation does. Throws CComError with DISP_E_TYPEMISMATCH or DISP_E_OVERFLOW.
Variant Coerce(const VARIANT& value, VARTYPE type, LCID locale);
/// Takes 32 bits however a client holds them: signed, unsigned, or in a double.
std::uint32_t CoerceToBits(const VARIANT& value, LCID locale);

template <class T>
constexpr bool kIsComPtr = false;
template <class Interface>
constexpr bool kIsComPtr<ComPtr<Interface>> = true;

/// The value as a T, for the types that a Variant is made from. Throws as Coerce does.
template <class T>
T FromVariant(const VARIANT& value, LCID locale = LOCALE_INVARIANT) {
    if constexpr (std::same_as<T, bool>) {
        return Coerce(value, VT_BOOL, locale).boolVal != VARIANT_FALSE;
    } else if constexpr (std::same_as<T, short>) {
        return Coerce(value, VT_I2, locale).iVal;
    } else if constexpr (std::same_as<T, int> || std::same_as<T, long>) {
        return Coerce(value, VT_I4, locale).lVal;
    } else if constexpr (std::same_as<T, unsigned>) {
        return CoerceToBits(value, locale);
    } else if constexpr (std::same_as<T, double>) {
        return Coerce(value, VT_R8, locale).dblVal;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(FromVariant<std::underlying_type_t<T>>(value, locale));
    } else if constexpr (std::same_as<T, std::string>) {
        return FromBstr(Coerce(value, VT_BSTR, locale).bstrVal);
    } else {
        static_assert(kIsComPtr<T>);
        IUnknown* object = ObjectIn(value);
        T result = QueryAs<typename T::InterfaceType>(object);
        if (object && !result)
            throw CComError(DISP_E_TYPEMISMATCH);
        return result;
    }
}

template <class T>
constexpr VARTYPE kArrayElementType = VT_EMPTY;
template <>
inline constexpr VARTYPE kArrayElementType<double> = VT_R8;
template <>
inline constexpr VARTYPE kArrayElementType<int> = VT_I4;
template <>
inline constexpr VARTYPE kArrayElementType<IDispatch*> = VT_DISPATCH;

/// The safe array in a variant, when its elements are of exactly that type.
SAFEARRAY* ArrayIn(const VARIANT& value, VARTYPE elementType);

/// The elements of a safe array that a variant holds; valid as long as the variant is unchanged.
template <class T>
class CArrayView {
public:
    /// None unless the variant holds an array of T.
    static std::optional<CArrayView> Of(const VARIANT& value) {
        SAFEARRAY* array = ArrayIn(value, kArrayElementType<T>);
        return array ? std::optional(CArrayView(*array)) : std::nullopt;
    }

    int Dimensions() const { return m_array->cDims; }
    /// The number of elements along a dimension, counted from 0 in the order of the indexes: for a(row, column),
    /// Extent(0) is the number of rows.
    std::size_t Extent(int dimension) const { return m_array->rgsabound[m_array->cDims - 1 - dimension].cElements; }

    /// All of them. The first index runs fastest, so the columns of a table lie one after the other.
    std::span<T> Elements() const {
        std::size_t count = 1;
        for (int dimension = 0; dimension < Dimensions(); ++dimension)
            count *= Extent(dimension);
        return {static_cast<T*>(m_array->pvData), m_array->pvData ? count : 0};
    }
    std::span<T> Column(std::size_t column) const { return Elements().subspan(column * Extent(0), Extent(0)); }

private:
    explicit CArrayView(SAFEARRAY& array) : m_array(&array) {}

    SAFEARRAY* m_array;
};

/// A new array of zeros with the given extents and lower bounds of 0, to be filled through a CArrayView.
/// It owns the references that are put into it.
Variant MakeArray(VARTYPE elementType, std::initializer_list<std::size_t> extents);

/// A one-dimensional array with a copy of the values.
Variant MakeArray(std::span<const double> values);
/// A one-dimensional array with references to the objects.
Variant MakeArray(std::span<const ComPtr<IDispatch>> objects);
