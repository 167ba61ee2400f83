#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ole/Connections.h"
#include "platform/win/Handles.h"

struct FontDescription {
    std::string name;
    double points = 10;
    short weight = FW_NORMAL;
    short charset = ANSI_CHARSET;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool operator==(const FontDescription&) const = default;
};

FontDescription DescribeFont(IFont& font);

/// A font property: the font object that clients see, and the GDI fonts made from it.
class CFontHolder {
public:
    /// `onChanged` runs when a client changes the font object in place.
    explicit CFontHolder(FontDescription defaultFont, std::function<void()> onChanged = {});

    CFontHolder(const CFontHolder&) = delete;
    CFontHolder& operator=(const CFontHolder&) = delete;

    const FontDescription& Default() const { return m_default; }
    const FontDescription& Description() const { return m_description; }
    void SetDescription(const FontDescription& description);

    ComPtr<IFontDisp> GetFontDispatch();
    /// Copies the font; null gives the default.
    void SetFontDispatch(const ComPtr<IFontDisp>& font);

    /// For an output on which `logicalHeight` units measure `himetricHeight`.
    LOGFONTA GetLogFont(int logicalHeight, int himetricHeight) const;
    /// The same as a font, valid until the property changes.
    HFONT GetFontHandle(int logicalHeight, int himetricHeight);

private:
    void OnChangedInPlace();

    FontDescription m_default;
    FontDescription m_description;
    std::function<void()> m_onChanged;
    ComPtr<IFont> m_object;  // Made when a client first asks.
    std::optional<CSinkConnection> m_connection;
    std::map<LONG, Unique<HFONT>> m_fontsByHeight;
};
