#pragma once

// How the lines of a dispatch table become members. Included by Dispatch.h only.

template <class T>
concept ExposedPointer = std::is_pointer_v<T> && std::derived_from<std::remove_pointer_t<T>, CExposed>;

template <class Declared>
constexpr VARTYPE AutomationType() {
    using T = std::remove_cvref_t<Declared>;
    if constexpr (std::is_void_v<T>)
        return VT_VOID;
    else if constexpr (std::same_as<T, bool>)
        return VT_BOOL;
    else if constexpr (std::same_as<T, short>)
        return VT_I2;
    else if constexpr (std::same_as<T, int> || std::same_as<T, long>)
        return std::same_as<Declared, T&> ? VT_BYREF | VT_I4 : VT_I4;
    else if constexpr (std::same_as<T, unsigned>)
        return VT_UI4;
    else if constexpr (std::same_as<T, double>)
        return VT_R8;
    else if constexpr (std::is_enum_v<T>)
        return AutomationType<std::underlying_type_t<T>>();
    else if constexpr (std::convertible_to<T, std::string_view>)
        return VT_BSTR;
    else if constexpr (std::derived_from<T, VARIANT>)
        return VT_VARIANT;
    else if constexpr (std::same_as<T, IUnknown*>)
        return VT_UNKNOWN;
    else {
        static_assert(kIsComPtr<T> || ExposedPointer<T>, "not an automation type");
        return VT_DISPATCH;
    }
}

/// Holds a converted argument for the duration of a call.
template <class Parameter>
class DispatchArgument {
public:
    DispatchArgument(VARIANT& source, LCID locale) : m_value(FromVariant<Value>(source, locale)) {}
    auto& Get() { return m_value; }

private:
    using Plain = std::remove_cvref_t<Parameter>;
    using Value = std::conditional_t<std::same_as<Plain, std::string_view>, std::string, Plain>;

    Value m_value;
};

template <ExposedPointer Pointer>
class DispatchArgument<Pointer> {
public:
    DispatchArgument(VARIANT& source, LCID) : m_object(FindExposed(ObjectIn(source))) {}
    Pointer Get() const {
        return m_object && !m_object->IsDetached() ? dynamic_cast<Pointer>(m_object.get()) : nullptr;
    }

private:
    std::shared_ptr<CExposed> m_object;
};

template <>
class DispatchArgument<IUnknown*> {
public:
    DispatchArgument(VARIANT& source, LCID) : m_object(ObjectIn(source)) {}
    IUnknown* Get() const { return m_object; }

private:
    IUnknown* m_object;
};

template <>
class DispatchArgument<const VARIANT&> {
public:
    DispatchArgument(VARIANT& source, LCID) : m_value(&Dereferenced(source)) {}
    const VARIANT& Get() const { return *m_value; }

private:
    const VARIANT* m_value;
};

/// JScript cannot pass by reference; it gets no value back.
template <>
class DispatchArgument<int&> {
public:
    DispatchArgument(VARIANT& source, LCID locale) : m_source(&source), m_value(FromVariant<int>(source, locale)) {}
    int& Get() { return m_value; }
    void WriteBack() const;

private:
    VARIANT* m_source;
    int m_value;
};

template <class Result>
Variant ResultToVariant(Result&& result) {
    if constexpr (ExposedPointer<std::remove_cvref_t<Result>>)
        return Variant(DispatchOf(result));
    else
        return Variant(std::forward<Result>(result));
}

/// The result and the parameters, without the object, of a function in a table.
template <class Result, class... Parameters>
struct DispatchSignature {
    static constexpr VARTYPE kType = AutomationType<std::remove_cvref_t<Result>>();
    static constexpr std::size_t kCount = sizeof...(Parameters);
    static std::vector<VARTYPE> ParameterTypes() { return {AutomationType<Parameters>()...}; }

    template <class T, class Function>
    static DispatchMember::Handler Bind(Function function) {
        return [function](CDispatchCall& call) {
            return Call<T>(function, call, std::index_sequence_for<Parameters...>());
        };
    }

private:
    template <class T, class Function, std::size_t... Index>
    static Variant Call(const Function& function, CDispatchCall& call, std::index_sequence<Index...>) {
        // Every argument is converted before the function runs, so a bad one changes nothing.
        [[maybe_unused]] std::tuple<DispatchArgument<Parameters>...> arguments{
            DispatchArgument<Parameters>(call.Argument(Index), call.Locale())...};
        // Only now: asking a script's object for its value runs the script, which may delete ours.
        const std::shared_ptr<void> target = call.Target();
        T& object = *static_cast<T*>(target.get());
        Variant result;
        if constexpr (std::is_void_v<Result>)
            std::invoke(function, object, std::get<Index>(arguments).Get()...);
        else
            result = ResultToVariant(std::invoke(function, object, std::get<Index>(arguments).Get()...));
        (WriteBack(std::get<Index>(arguments)), ...);
        return result;
    }

    static void WriteBack(const auto& argument) {
        if constexpr (requires { argument.WriteBack(); })
            argument.WriteBack();
    }
};

template <class Result, class Class, class... Parameters>
DispatchSignature<Result, Parameters...> SignatureOf(Result (Class::*)(Parameters...));
template <class Result, class Class, class... Parameters>
DispatchSignature<Result, Parameters...> SignatureOf(Result (Class::*)(Parameters...) const);
template <class Result, class Class, class... Parameters>
DispatchSignature<Result, Parameters...> SignatureOf(Result (*)(Class&, Parameters...));
template <class Field, class Class>
requires std::is_object_v<Field> DispatchSignature<Field> SignatureOf(Field Class::*);
template <class Lambda, class = decltype(&Lambda::operator())>
auto SignatureOf(Lambda lambda) -> decltype(SignatureOf(+lambda));

template <class Function>
using Signature = decltype(SignatureOf(std::declval<Function>()));

template <class Function>
struct MethodLine {
    DISPID id;
    const char* name;
    Function function;

    template <class T>
    DispatchMember BindTo() const {
        using Call = Signature<Function>;
        return {id, name, true, Call::kType, Call::ParameterTypes(), Call::template Bind<T>(function), {}};
    }
};

template <class Getter, class Setter>
struct PropertyLine {
    DISPID id;
    const char* name;
    Getter getter;
    Setter setter;

    template <class T>
    DispatchMember BindTo() const {
        using Get = Signature<Getter>;
        DispatchMember member{id, name, false, Get::kType, Get::ParameterTypes(), Get::template Bind<T>(getter), {}};
        if constexpr (!std::is_null_pointer_v<Setter>) {
            static_assert(Signature<Setter>::kCount == Get::kCount + 1);
            member.put = Signature<Setter>::template Bind<T>(setter);
        }
        return member;
    }
};

template <class Class, class Field, class Change>
struct StoredLine {
    DISPID id;
    const char* name;
    Field Class::*field;
    Change change;

    template <class T>
    DispatchMember BindTo() const {
        DispatchMember member = PropertyLine<Field Class::*, std::nullptr_t>{id, name, field, {}}.template BindTo<T>();
        member.put = DispatchSignature<void, Field>::template Bind<T>([line = *this](T& object, const Field& value) {
            object.*line.field = value;
            if constexpr (std::invocable<Change, T&>)
                std::invoke(line.change, object);
            else if constexpr (!std::is_null_pointer_v<Change>)
                object.OnChanged(line.change);
        });
        return member;
    }
};
