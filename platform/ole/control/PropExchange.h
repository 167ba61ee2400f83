#pragma once

#include "platform/base/Archive.h"
#include "platform/ole/control/FontHolder.h"

/// Resets, loads or saves the properties of a control, so that one list serves all three.
///
/// An archive holds the values in order, as CArchive stores them; a font is its name, size in points, weight,
/// character set and three flags. A property bag holds them by name, a font as "Name.Size" and so on. There a missing
/// or unreadable value loads as its default, and a default is not saved.
class CPropExchange {
public:
    /// Gives every property its default.
    CPropExchange() = default;
    explicit CPropExchange(CArchive& archive) : m_loading(archive.IsLoading()), m_archive(&archive) {}
    static CPropExchange LoadingFrom(IPropertyBag& bag) { return {bag, true}; }
    static CPropExchange SavingTo(IPropertyBag& bag) { return {bag, false}; }

    /// Also while resetting.
    bool IsLoading() const { return m_loading; }

    /// Returns the version of the stored properties: `current`, unless an older one is being loaded.
    std::uint32_t ExchangeVersion(std::uint32_t current);

    /// For bool, short, int, double, OleColor, std::string, and enumerations of short or int.
    template <class T>
    void Exchange(const std::string& name, T& value, const std::type_identity_t<T>& defaultValue) {
        if (m_archive)
            m_archive->Exchange(value);
        else if (m_loading)
            value = Read<T>(name).value_or(defaultValue);
        else if (value != defaultValue)
            Write(name, Variant(value));
    }

    void Exchange(const std::string& name, CFontHolder& font) { Exchange(name, font, font.Default()); }
    void Exchange(const std::string& name, CFontHolder& font, const FontDescription& defaultFont);

private:
    CPropExchange(IPropertyBag& bag, bool loading) : m_loading(loading), m_bag(&bag) {}

    template <class T>
    std::optional<T> Read(const std::string& name) {
        Variant stored;
        if (!m_bag || FAILED(m_bag->Read(Widen(name).c_str(), &stored, nullptr)))
            return std::nullopt;
        try {
            return FromVariant<T>(stored);
        } catch (const CComError&) {
            return std::nullopt;
        }
    }

    void Write(const std::string& name, Variant value);

    bool m_loading = true;
    CArchive* m_archive = nullptr;
    IPropertyBag* m_bag = nullptr;
};
