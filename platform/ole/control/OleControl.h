#pragma once

#include "platform/ole/Dispatch.h"
#include "platform/ole/DispatchDriver.h"
#include "platform/ole/control/OleControlModule.h"
#include "platform/ole/control/PropExchange.h"
#include "platform/win/DC.h"
#include "platform/win/Wnd.h"

/// The stock properties that a control persists; flags.
enum StockProperty : unsigned {
    kStockBackColor = 1 << 0,
    kStockForeColor = 1 << 1,
    kStockFont = 1 << 2,
    kStockCaption = 1 << 3,
    kStockBorderStyle = 1 << 4,
    kStockEnabled = 1 << 5,
};

/// An ActiveX control with a window of its own while it is active.
///
/// A control that its container never initialises gets its default properties when it is first used. It stays alive
/// during every automation call and window message, so a client may release it from an event handler; its window
/// may be gone after any event.
class COleControl
    : public CComObject<CDispatchBase, IOleObject, IOleControl, IOleInPlaceObject, IOleInPlaceActiveObject,
                        IViewObject2, IDataObject, IPersistStreamInit, IPersistStream, IPersistStorage,
                        IPersistPropertyBag, IConnectionPointContainer, IProvideClassInfo2, ISpecifyPropertyPages>,
      public CWnd {
public:
    // Stock members, for a control's dispatch table.
    OleColor GetBackColor() const { return m_backColor; }
    void SetBackColor(OleColor color) { SetStock(DISPID_BACKCOLOR, m_backColor, color); }
    OleColor GetForeColor() const { return m_foreColor; }
    void SetForeColor(OleColor color) { SetStock(DISPID_FORECOLOR, m_foreColor, color); }
    const std::string& GetCaption() const { return m_caption; }
    void SetCaption(const std::string& caption) { SetStock(DISPID_CAPTION, m_caption, caption); }
    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { SetStock(DISPID_ENABLED, m_enabled, enabled); }
    short GetBorderStyle() const { return m_borderStyle; }
    /// 0 for none, 1 for a single line; anything else is an error.
    void SetBorderStyle(short style);
    ComPtr<IFontDisp> GetFont() { return m_font.GetFontDispatch(); }
    void SetFont(const ComPtr<IFontDisp>& font);
    int GetReadyState() const { return m_readyState; }
    void Refresh();

    /// Has the whole control drawn again: its window, or else its picture in the container.
    void InvalidateControl();
    void SetModifiedFlag() { m_modified = true; }
    IOleClientSite* ClientSite() const { return m_clientSite.Get(); }

    /// While they are, as during the loading of a page, events are dropped.
    bool AreEventsFrozen() const { return m_eventFreezes > 0; }
    template <class... Arguments>
    void FireEvent(DISPID event, const Arguments&... arguments) {
        CArgumentList<sizeof...(Arguments)> list(arguments...);
        FireEventWith(event, list.Reversed());
    }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD saveOption) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, MSG* message, IOleClientSite*, LONG, HWND parent, LPCRECT) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* id) override { return GetClassID(id); }
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* name) override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* extent) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* extent) override;
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** connections) override;
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO* info) override;
    STDMETHODIMP OnMnemonic(MSG*) override { return S_OK; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID id) override;
    STDMETHODIMP FreezeEvents(BOOL freeze) override;

    // IOleInPlaceObject and IOleInPlaceActiveObject
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
    STDMETHODIMP ReactivateAndUndo() override { return INPLACE_E_NOTUNDOABLE; }
    STDMETHODIMP TranslateAccelerator(MSG* message) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // IViewObject2
    STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC target, HDC output, LPCRECTL bounds,
                      LPCRECTL windowBounds, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
    STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
    STDMETHODIMP GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* extent) override {
        return GetExtent(aspect, extent);
    }

    // IDataObject: the picture, in both metafile formats.
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP DUnadvise(DWORD cookie) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** connections) override;

    // IPersistStreamInit, IPersistStream, IPersistStorage and IPersistPropertyBag
    STDMETHODIMP GetClassID(CLSID* id) override;
    STDMETHODIMP IsDirty() override { return m_modified ? S_OK : S_FALSE; }
    STDMETHODIMP InitNew() override;
    STDMETHODIMP Load(IStream* stream) override;
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
    STDMETHODIMP InitNew(IStorage*) override { return InitNew(); }
    STDMETHODIMP Load(IStorage* storage) override;
    STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) override;
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }
    STDMETHODIMP Load(IPropertyBag* bag, IErrorLog*) override;
    STDMETHODIMP Save(IPropertyBag* bag, BOOL clearDirty, BOOL) override;

    // IConnectionPointContainer, IProvideClassInfo2 and ISpecifyPropertyPages
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* id) override;
    STDMETHODIMP GetPages(CAUUID* pages) override;

protected:
    explicit COleControl(const ControlClass& controlClass);

    /// The control as the class of its dispatch table; see DispatchTarget.
    std::shared_ptr<void> GetDispatchTarget() override = 0;
    /// `return DispatchTarget(this);` is how a control answers GetDispatchTarget.
    std::shared_ptr<void> DispatchTarget(void* control);

    /// The DC is in the MM_TEXT mapping.
    virtual void OnDraw(CDC& dc, const CRect& bounds, const CRect& invalid) = 0;
    /// The DC is in the mapping of whoever records.
    virtual void OnDrawMetafile(CDC& dc, const CRect& bounds) { OnDraw(dc, bounds, bounds); }

    /// The whole state in a stream or storage; by default just the properties.
    virtual void Serialize(CArchive& archive);
    /// The version, ExchangeStockProperties, and the control's own properties.
    virtual void DoPropExchange(CPropExchange& exchange) = 0;
    /// The extent, and the properties that the StockProperty flags name.
    void ExchangeStockProperties(CPropExchange& exchange, unsigned properties);

    /// Runs after a stock property has changed, the font also when it was changed in place. Repaints.
    virtual void OnStockPropertyChanged(DISPID id);
    virtual void OnAmbientChanged(DISPID /*id*/) { InvalidateControl(); }
    /// Fires ReadyStateChange when the state changes.
    void SetReadyState(int state);

    virtual std::vector<CLSID> GetPropPageIDs() const { return {}; }
    /// Shows the property pages, modally.
    virtual void OnProperties(HWND parent);

    /// The font for the current output: see m_posRect.
    HFONT GetFontHandle(CFontHolder& font) const { return font.GetFontHandle(m_posRect.Height(), m_extent.cy); }
    CFontHolder& StockFont() { return m_font; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void* FindInterface(REFIID iid) override;
    void OnFinalRelease() override;

    /// Where the control is, in logical units, and its size in HIMETRIC. The ratio of the heights scales fonts and
    /// lengths, so drawing on another device overrides both for a while.
    CRect m_posRect;
    CSize m_extent;

private:
    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam) final;

    template <class T>
    void SetStock(DISPID id, T& property, const T& value) {
        if (property != value) {
            property = value;
            OnStockPropertyChanged(id);
        }
    }
    template <class T>
    T GetAmbient(DISPID id, T fallback) const;
    void FireEventWith(DISPID event, std::span<VARIANT> reversedArguments);

    void EnsureInitialized();
    void LoadProperties(CPropExchange exchange);
    void OnLoaded();
    CArchive StoreState();

    void ActivateInPlace();
    void CreateControlWindow(IOleInPlaceSite& site);
    void ActivateUI();
    void ApplyWindowStyle();
    void OnFocusChanged(bool hasFocus);

    void DrawInto(CDC& dc, const CRect& bounds);
    Unique<HENHMETAFILE> RecordPicture();
    IOleAdviseHolder& OleAdviseHolder();
    IDataAdviseHolder& DataAdviseHolder();

    const ControlClass& m_class;
    bool m_initialized = false;
    bool m_modified = false;

    OleColor m_backColor;
    OleColor m_foreColor;
    std::string m_caption;
    bool m_enabled = true;
    short m_borderStyle = 0;
    CFontHolder m_font;
    int m_readyState = READYSTATE_LOADING;

    ComPtr<IOleClientSite> m_clientSite;
    ComPtr<IOleInPlaceSite> m_inPlaceSite;  // While active in place.
    ComPtr<IOleInPlaceFrame> m_frame;
    ComPtr<IOleInPlaceUIWindow> m_document;
    bool m_uiActive = false;

    ComPtr<IOleAdviseHolder> m_oleAdviseHolder;
    ComPtr<IDataAdviseHolder> m_dataAdviseHolder;
    ComPtr<IAdviseSink> m_viewSink;
    DWORD m_viewAdviseFlags = 0;

    CConnectionPoint m_events;
    CConnectionPoint m_propertySinks;
    int m_eventFreezes = 0;
};
