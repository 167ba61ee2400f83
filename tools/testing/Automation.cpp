/*
 * Drives controls, programs and scripts from tests. An environment registered during static
 * initialisation keeps OLE running around the tests. AtlHost puts a control into a window by its
 * ProgID, and EventLog records a control's events as text. Script files and single tests run as
 * separate processes through RunProgram, which collects their output in a temporary file; a page
 * script runs inside this process, with ScriptSite supplying its object. A member table is checked
 * against a type library by describing both in the same form of text line.
 */
#include "tools/testing/Automation.h"

#include <activscp.h>
#include <gtest/gtest.h>

#include "platform/base/Files.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/win/Resources.h"

namespace {

class OleEnvironment : public testing::Environment {
    void SetUp() override { ASSERT_HRESULT_SUCCEEDED(OleInitialize(nullptr)); }
    void TearDown() override { OleUninitialize(); }
};

// Runs before main, so the environment is known when the tests start. The test framework takes
// ownership of it.
const auto* const kOleEnvironment = testing::AddGlobalTestEnvironment(new OleEnvironment);

IID EventsIdOf(const CDispatchDriver& control) {
    IID id{};
    Required(QueryAs<IProvideClassInfo2>(control.Dispatch()).Get()).GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &id);
    return id;
}

// Both sides of the type library comparison use this one format, so equal members give equal
// strings, such as "Open: method, id 5, type 11, parameters { 8, 3 }".
std::string Describe(const char* kind, DISPID id, const std::string& name, VARTYPE type,
                     const std::vector<VARTYPE>& parameters = {}) {
    return name + ": " + kind + ", id " + std::to_string(id) + ", type " + std::to_string(type) + ", parameters " +
           testing::PrintToString(parameters);
}

std::string DescribeFunction(ITypeInfo& info, const FUNCDESC& function) {
    std::vector<VARTYPE> parameters;
    for (const ELEMDESC& parameter : std::span(function.lprgelemdescParam, function.cParams))
        parameters.push_back(TypeOf(info, parameter.tdesc));
    const std::string name = NameOf(info, function.memid);
    if (function.invkind == INVOKE_FUNC || function.invkind == INVOKE_PROPERTYGET) {
        return Describe(function.invkind == INVOKE_FUNC ? "method" : "get", function.memid, name,
                        TypeOf(info, function.elemdescFunc.tdesc), parameters);
    }
    // The last parameter of a put is the new value, so its type is given as the property's type. A
    // put that takes VT_I4 (3) and VT_BSTR (8) is described with type 8 and parameters { 3 }.
    return Describe("put", function.memid, name, parameters.back(), {parameters.begin(), parameters.end() - 1});
}

// A property may be declared as a variable or as accessor functions. A variable is split into a
// get line and, unless it is read-only, a put line, so both forms can be compared with the same
// table.
std::set<std::string> DescribeInterface(ITypeInfo& info) {
    TYPEATTR* attributes = nullptr;
    ThrowIfFailed(info.GetTypeAttr(&attributes));
    std::set<std::string> lines;
    for (UINT i = 0; i < attributes->cVars; ++i) {
        VARDESC* variable = nullptr;
        ThrowIfFailed(info.GetVarDesc(i, &variable));
        const VARTYPE type = TypeOf(info, variable->elemdescVar.tdesc);
        lines.insert(Describe("get", variable->memid, NameOf(info, variable->memid), type));
        if (!(variable->wVarFlags & VARFLAG_FREADONLY))
            lines.insert(Describe("put", variable->memid, NameOf(info, variable->memid), type));
        info.ReleaseVarDesc(variable);
    }
    for (UINT i = 0; i < attributes->cFuncs; ++i) {
        FUNCDESC* function = nullptr;
        ThrowIfFailed(info.GetFuncDesc(i, &function));
        lines.insert(DescribeFunction(info, *function));
        info.ReleaseFuncDesc(function);
    }
    info.ReleaseTypeAttr(attributes);
    return lines;
}

/// A page with one object on it.
class ScriptSite final : public CComObject<IActiveScriptSite> {
public:
    explicit ScriptSite(IUnknown* object) : m_object(object) {}

    // The name is ignored, so the object answers to whatever name was added to the engine. A
    // request that asks for type information, even along with the object, is turned down.
    STDMETHODIMP GetItemInfo(LPCOLESTR, DWORD wanted, IUnknown** object, ITypeInfo**) override {
        return wanted == SCRIPTINFO_IUNKNOWN ? m_object.CopyTo(object) : TYPE_E_ELEMENTNOTFOUND;
    }

    // With E_NOTIMPL the engine falls back on the system's locale.
    STDMETHODIMP GetLCID(LCID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetDocVersionString(BSTR*) override { return E_NOTIMPL; }
    STDMETHODIMP OnScriptTerminate(const VARIANT*, const EXCEPINFO*) override { return S_OK; }
    STDMETHODIMP OnStateChange(SCRIPTSTATE) override { return S_OK; }
    // S_OK tells the engine that the error has been dealt with here. RunPageScript still learns of
    // it from the result of ParseScriptText.
    STDMETHODIMP OnScriptError(IActiveScriptError*) override { return S_OK; }
    STDMETHODIMP OnEnterScript() override { return S_OK; }
    STDMETHODIMP OnLeaveScript() override { return S_OK; }

private:
    ComPtr<IUnknown> m_object;
};

}  // namespace

// Reduces a type description to one VARTYPE by following pointers and aliases. A pointer to a BSTR
// gives VT_BYREF | VT_BSTR, which is 0x4008; an alias gives what it stands for; any other named
// type, or a pointer to one, gives plain VT_DISPATCH.
VARTYPE TypeOf(ITypeInfo& owner, const TYPEDESC& type) {
    if (type.vt == VT_PTR) {
        const VARTYPE target = TypeOf(owner, *type.lptdesc);
        return target == VT_DISPATCH ? target : static_cast<VARTYPE>(VT_BYREF | target);
    }
    if (type.vt != VT_USERDEFINED)
        return type.vt;
    ComPtr<ITypeInfo> named;
    TYPEATTR* attributes = nullptr;
    ThrowIfFailed(owner.GetRefTypeInfo(type.hreftype, &named));
    ThrowIfFailed(named->GetTypeAttr(&attributes));
    const VARTYPE result =
        attributes->typekind == TKIND_ALIAS ? TypeOf(*named.Get(), attributes->tdescAlias) : VARTYPE{VT_DISPATCH};
    // Not earlier, since tdescAlias is part of these attributes.
    named->ReleaseTypeAttr(attributes);
    return result;
}

std::string NameOf(ITypeInfo& info, MEMBERID id) {
    BSTR name = nullptr;
    info.GetDocumentation(id, &name, nullptr, nullptr, nullptr);
    return FromBstr(UniqueBstr(name).get());
}

AtlHost::AtlHost(const char* progId, CSize size) : m_window(size) {
    using CreateControl = HRESULT(WINAPI*)(LPCOLESTR, HWND, IStream*, IUnknown**, IUnknown**, REFIID, IUnknown*);
    // Loaded once and kept for all later hosts.
    static const HMODULE atl = LoadLibraryA("atl.dll");
    const auto create =
        reinterpret_cast<CreateControl>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxCreateControlEx")));
    ComPtr<IUnknown> control;
    ThrowIfFailed(create(Widen(progId).c_str(), m_window.Handle(), nullptr, nullptr, &control, IID_NULL, nullptr));
    m_control = CDispatchDriver(QueryAs<IDispatch>(control.Get()));

    // Wine's container gives the extent in hundredths of an inch.
    SIZEL extent = ToWin(PixelsToHimetric(size));
    // OLE extents are in hundredths of a millimetre: 96 pixels at 96 dpi are 2540.
    As<IOleObject>()->SetExtent(DVASPECT_CONTENT, &extent);
    // Handles what creation and resizing have posted before a test uses the control.
    PumpMessages();
}

CWindow AtlHost::Window() const {
    HWND window = nullptr;
    Required(As<IOleInPlaceObject>().Get()).GetWindow(&window);
    return CWindow(window);
}

// The window goes first, while m_control still holds a reference, so the control outlives the
// teardown of its window.
void AtlHost::Close() {
    m_window.DestroyWindow();
    m_control = {};
}

CWindow FindControlWindow(CWindow parent) {
    return FindDescendant(parent, "VeldaControl");
}

CDispatchDriver FindControl(CWindow parent) {
    // Casts across from the window's C++ object to its IDispatch side, without asking COM. The
    // result of the cast is null if there is no such object or it has no IDispatch.
    return CDispatchDriver(dynamic_cast<IDispatch*>(CWnd::FromHandle(FindControlWindow(parent).Handle())));
}

// The module must already be loaded, as GetModuleHandleA does not load it.
bool CanUnloadNow(const char* moduleName) {
    const FARPROC entry = GetProcAddress(GetModuleHandleA(moduleName), "DllCanUnloadNow");
    return reinterpret_cast<LPFNCANUNLOADNOW>(reinterpret_cast<void*>(entry))() == S_OK;
}

// Registers a stream where COM expects a class factory. The class is then found, but creating an
// object of it fails, because a stream has no IClassFactory. COM holds its own reference, so the
// local one may go.
ScopedBrokenClass::ScopedBrokenClass(const CLSID& id) {
    const ComPtr<IStream> noFactory = MakeStream();
    ThrowIfFailed(CoRegisterClassObject(id, noFactory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie));
}

// The handler captures this, so the log must stay at its address while it is connected. An event
// is recorded with all its arguments before onEvent runs: the callback already finds it in the
// log, and an event raised from within the callback comes after it.
EventLog::EventLog(const CDispatchDriver& control, CEventConnection::Handler onEvent)
    : m_connection(control.Dispatch(), EventsIdOf(control),
                   [this, onEvent = std::move(onEvent)](DISPID id, std::span<const VARIANT> arguments) {
                       m_events.push_back({id, {}});
                       for (const VARIANT& argument : arguments)
                           m_events.back().arguments.push_back(FromVariant<std::string>(argument));
                       if (onEvent)
                           onEvent(id, arguments);
                   }) {}

int EventLog::Count(DISPID id) const {
    return static_cast<int>(std::ranges::count(m_events, id, &Event::id));
}

std::optional<EventLog::Event> EventLog::Last(DISPID id) const {
    // Searching from the back finds the latest event. The result is a copy, which later events do
    // not affect.
    const auto event = std::ranges::find(m_events.rbegin(), m_events.rend(), id, &Event::id);
    return event != m_events.rend() ? std::optional(*event) : std::nullopt;
}

ProgramResult RunProgram(const std::string& commandLine) {
    // Declared first, so that it is destroyed last, after the handles.
    const TempFolder folder;
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    // A file cannot fill up and block the program as an unread pipe could. The handle has to be
    // inheritable for the program to write to it.
    UniqueKernelHandle output(CreateFileA((folder / "output").c_str(), GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, CREATE_ALWAYS, 0, nullptr));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output.get();
    PROCESS_INFORMATION started{};
    // The command line must be a writable buffer, hence the temporary copy, which lives until the
    // call returns. If the start fails, the exit code of the result is the Windows error.
    if (!CreateProcessA(nullptr, std::string(commandLine).data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &started))
        return {GetLastError(), "could not start " + commandLine};
    const UniqueKernelHandle process(started.hProcess), thread(started.hThread);

    constexpr DWORD kPatience = 90000;
    // Messages are handled during the wait, so a program that sends one to a window of this thread
    // does not hang.
    if (!PumpUntil([&] { return WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0; }, kPatience)) {
        // Termination is asynchronous: the program lets go of its output, and gives its code, only once it has ended.
        TerminateProcess(process.get(), WAIT_TIMEOUT);
        WaitForSingleObject(process.get(), INFINITE);
    }
    output.reset();
    ProgramResult result{0, ReadWholeFile(folder / "output").value_or("")};
    // After a termination above, this is WAIT_TIMEOUT, 258.
    GetExitCodeProcess(process.get(), &result.exitCode);
    std::erase(result.output, '\r');
    return result;
}

testing::AssertionResult PassesInAProcessOfItsOwn(const std::string& test) {
    const ProgramResult result =
        RunProgram('"' + GetModulePath() + "\" --gtest_brief=1 --gtest_also_run_disabled_tests --gtest_filter=" + test);
    // The exit code alone is not enough: a filter that matches no test also ends with 0. The
    // summary must therefore name exactly one passed test.
    if (result.exitCode == 0 && result.output.find("[  PASSED  ] 1 test.") != std::string::npos)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << test << " ended with " << result.exitCode << ":\n" << result.output;
}

// The extension selects the script language: "vbs" makes the file script.vbs, which cscript runs
// as VBScript. Without //nologo its banner would be part of the output.
ProgramResult RunScript(const std::string& extension, const std::string& script) {
    const TempFolder folder;
    const std::string path = folder / ("script." + extension);
    EXPECT_TRUE(WriteWholeFile(path, script));
    return RunProgram("cscript //nologo \"" + path + '"');
}

bool RunPageScript(const char* language, const std::string& script, const char* name, const CDispatchDriver& object) {
    CLSID id{};
    ComPtr<IActiveScript> engine;
    ThrowIfFailed(CLSIDFromProgID(Widen(language).c_str(), &id));
    ThrowIfFailed(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IActiveScript), &engine));
    // Closes the engine on every way out, exceptions included, and before the engine pointer is
    // released.
    const ScopeExit close([&] { engine->Close(); });
    const auto parser = QueryAs<IActiveScriptParse>(engine.Get());
    ThrowIfFailed(Required(parser.Get()).InitNew());
    ThrowIfFailed(engine->SetScriptSite(MakeCom<ScriptSite>(object.Dispatch()).Get()));
    // The site has to be set by now, since the engine asks it for the object behind this name.
    ThrowIfFailed(engine->AddNamedItem(Widen(name).c_str(), SCRIPTITEM_ISVISIBLE));
    ThrowIfFailed(engine->SetScriptState(SCRIPTSTATE_STARTED));
    // In the started state the text is run as soon as it is parsed, so S_OK means that it also ran
    // without an error.
    return parser->ParseScriptText(Widen(script).c_str(), nullptr, nullptr, nullptr, 0, 0, 0, nullptr, nullptr) == S_OK;
}

ComPtr<IStream> MakeStream(std::string_view content) {
    ComPtr<IStream> stream;
    // TRUE makes the stream free its memory when it is released.
    ThrowIfFailed(CreateStreamOnHGlobal(nullptr, TRUE, &stream));
    if (!content.empty())
        stream->Write(content.data(), CountOf(content), nullptr);
    // Writing left the position at the end, where a reader would find nothing.
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    return stream;
}

std::string ContentOf(IStream& stream) {
    // Seeking to the end yields the size; only its low 32 bits are used. The caller's position is
    // lost: afterwards the stream stands behind what was read.
    ULARGE_INTEGER size{};
    stream.Seek({}, STREAM_SEEK_END, &size);
    stream.Seek({}, STREAM_SEEK_SET, nullptr);
    std::string content(size.LowPart, '\0');
    stream.Read(content.data(), size.LowPart, nullptr);
    return content;
}

// Works in both directions. Each line made from the table is erased from the library's set, so
// whatever is left at the end is missing from the table. A member named in unlisted must be absent
// from the library, and fails the test if it is found there.
void ExpectTableMatchesTypeLibrary(const CDispatchMembers& table, const std::string& moduleName,
                                   const std::set<std::string>& unlisted) {
    ComPtr<ITypeLib> library;
    ComPtr<ITypeInfo> info;
    // REGKIND_NONE loads the library without registering it on the machine.
    ASSERT_HRESULT_SUCCEEDED(LoadTypeLibEx(Widen(GetModuleFolder() + moduleName).c_str(), REGKIND_NONE, &library));
    ASSERT_HRESULT_SUCCEEDED(library->GetTypeInfoOfGuid(table.InterfaceId(), &info));

    std::set<std::string> inLibrary = DescribeInterface(*info.Get());
    const auto expectListed = [&](const char* kind, const DispatchMember& member) {
        const std::string line = Describe(kind, member.id, member.name, member.type, member.parameters);
        // erase returns how many lines it removed: 1 if the library has exactly this description,
        // 0 if it lacks the member or differs in id, type or parameters.
        EXPECT_EQ(inLibrary.erase(line), unlisted.contains(member.name) ? 0u : 1u) << "in the table: " << line;
    };
    for (const DispatchMember& member : table.All()) {
        expectListed(member.isMethod ? "method" : "get", member);
        if (member.put)
            expectListed("put", member);
    }
    for (const std::string& line : inLibrary)
        ADD_FAILURE() << "only in the type library: " << line;
}
