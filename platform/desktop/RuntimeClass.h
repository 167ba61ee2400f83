/*
 * Carries a class around as a value, from which code that knows only the base can create an object
 * or test one. Of() fixes the class at compile time in two functions, and the value keeps just
 * pointers to them and to the type.
 */
#pragma once

#include <concepts>
#include <memory>
#include <typeinfo>

/// A class derived from `Base`, as a value: `CViewClass::Of<CCurveView>()`.
template <class Base>
class CRuntimeClass {
public:
    template <std::derived_from<Base> Class>
    static CRuntimeClass Of() {
        // The lambdas capture nothing, which lets them convert to plain function pointers. For a
        // null object the test gives false.
        return CRuntimeClass(
            typeid(Class), []() -> std::unique_ptr<Base> { return std::make_unique<Class>(); },
            [](const Base* object) { return dynamic_cast<const Class*>(object) != nullptr; });
    }

    const std::type_info& Type() const { return *m_type; }
    std::unique_ptr<Base> CreateObject() const { return m_create(); }
    /// Whether the object is of this class or of one derived from it.
    bool Includes(const Base* object) const { return m_includes(object); }

private:
    using Creator = std::unique_ptr<Base> (*)();
    using Test = bool (*)(const Base*);

    CRuntimeClass(const std::type_info& type, Creator create, Test includes)
        : m_type(&type), m_create(create), m_includes(includes) {}

    const std::type_info* m_type;
    Creator m_create;
    Test m_includes;
};

class CDocument;
class CDocumentView;
class CMDIChildWnd;

using CDocumentClass = CRuntimeClass<CDocument>;
using CViewClass = CRuntimeClass<CDocumentView>;
using CFrameClass = CRuntimeClass<CMDIChildWnd>;
