#include "platform/ole/control/FontHolder.h"

#include "platform/win/DC.h"

namespace {

constexpr double kCurrencyScale = 10000;
constexpr double kPointsPerInch = 72;

class CChangeSink final : public CComObject<IPropertyNotifySink> {
public:
    explicit CChangeSink(std::function<void()> onChanged) : m_onChanged(std::move(onChanged)) {}

    STDMETHODIMP OnChanged(DISPID) override { return ComBoundary(m_onChanged); }
    STDMETHODIMP OnRequestEdit(DISPID) override { return S_OK; }

private:
    std::function<void()> m_onChanged;
};

ComPtr<IFont> CreateFontObject(const FontDescription& font) {
    std::wstring name = Widen(font.name);
    FONTDESC description{sizeof description, name.data(),       {}, font.weight, font.charset, font.italic,
                         font.underline,     font.strikethrough};
    description.cySize.int64 = RoundToInt<std::int64_t>(font.points * kCurrencyScale);
    ComPtr<IFont> object;
    ThrowIfFailed(OleCreateFontIndirect(&description, IID_IFont, &object));
    return object;
}

}  // namespace

FontDescription DescribeFont(IFont& font) {
    const auto flag = [&](auto getter) {
        BOOL value = FALSE;
        (font.*getter)(&value);
        return value != FALSE;
    };
    BSTR name = nullptr;
    font.get_Name(&name);
    CY size{};
    font.get_Size(&size);

    FontDescription description{FromBstr(UniqueBstr(name).get()), static_cast<double>(size.int64) / kCurrencyScale};
    font.get_Weight(&description.weight);
    font.get_Charset(&description.charset);
    description.italic = flag(&IFont::get_Italic);
    description.underline = flag(&IFont::get_Underline);
    description.strikethrough = flag(&IFont::get_Strikethrough);
    return description;
}

CFontHolder::CFontHolder(FontDescription defaultFont, std::function<void()> onChanged)
    : m_default(std::move(defaultFont)), m_description(m_default), m_onChanged(std::move(onChanged)) {}

void CFontHolder::SetDescription(const FontDescription& description) {
    m_description = description;
    m_connection.reset();
    m_object = nullptr;
    m_fontsByHeight.clear();
}

ComPtr<IFontDisp> CFontHolder::GetFontDispatch() {
    if (!m_object) {
        const ComPtr<IFont> object = CreateFontObject(m_description);
        m_connection.emplace(object.Get(), IID_IPropertyNotifySink,
                             MakeCom<CChangeSink>([this] { OnChangedInPlace(); }).Get());
        m_object = object;
    }
    return QueryAs<IFontDisp>(m_object.Get());
}

void CFontHolder::SetFontDispatch(const ComPtr<IFontDisp>& font) {
    const auto source = QueryAs<IFont>(font.Get());
    if (!source || source.Get() != m_object.Get())
        SetDescription(source ? DescribeFont(*source.Get()) : m_default);
}

LOGFONTA CFontHolder::GetLogFont(int logicalHeight, int himetricHeight) const {
    constexpr int kLargestHeight = 16384;
    if (logicalHeight == 0 || himetricHeight == 0) {
        himetricHeight = kHimetricPerInch;
        logicalHeight = HimetricToPixels({0, himetricHeight}).cy;
    }
    const double himetric = m_description.points * kHimetricPerInch / kPointsPerInch;

    LOGFONTA font{};
    font.lfHeight = -std::clamp(RoundToInt(std::abs(himetric * logicalHeight / himetricHeight)), 1, kLargestHeight);
    font.lfWeight = m_description.weight;
    font.lfItalic = m_description.italic;
    font.lfUnderline = m_description.underline;
    font.lfStrikeOut = m_description.strikethrough;
    font.lfCharSet = static_cast<BYTE>(m_description.charset);
    m_description.name.copy(font.lfFaceName, LF_FACESIZE - 1);
    return font;
}

HFONT CFontHolder::GetFontHandle(int logicalHeight, int himetricHeight) {
    const LOGFONTA logFont = GetLogFont(logicalHeight, himetricHeight);
    Unique<HFONT>& font = m_fontsByHeight[logFont.lfHeight];
    if (!font)
        font.reset(CreateFontIndirectA(&logFont));
    return font.get();
}

void CFontHolder::OnChangedInPlace() {
    m_description = DescribeFont(*m_object.Get());
    m_fontsByHeight.clear();
    if (m_onChanged)
        m_onChanged();
}
