// A client that calls random members of every interface with hostile arguments, between paints and the user's input,
// and also from inside its event handlers. The chart may refuse any call, but must neither crash nor hang.
//
// For a longer search: set VELDA_SEEDS=FIRST-LAST.

#include <condition_variable>
#include <limits>
#include <random>
#include <thread>

#include "chart/control/ChartResources.h"
#include "chart/control/tests/ChartFixture.h"
#include "platform/base/ScopedValue.h"
#include "platform/base/Text.h"
#include "platform/base/tests/TempFolder.h"

namespace {

// With kStepsPerChart at 400, Run builds the chart anew at steps 0, 400 and 800.
constexpr int kStepsPerSeed = 1200;
/// By then little is left of it.
constexpr int kStepsPerChart = 400;
// Counts from the latest Note, not from the start of the test, so a slow seed passes as long as it
// keeps noting steps.
constexpr std::chrono::seconds kLongestStep{20};
/// Of diagrams, signals, axes and parts. More take longer, and that is no fault.
constexpr int kMostObjects = 7;

using Limits = std::numeric_limits<double>;
// NaN fails every comparison, so a range check written as "refuse if below or above" lets it
// through. The infinities and the largest values overflow in sums and differences, the tiny ones
// in divisions, and 3e9 does not fit a 32-bit integer.
constexpr std::array kWildNumbers = {Limits::quiet_NaN(),
                                     Limits::infinity(),
                                     -Limits::infinity(),
                                     Limits::max(),
                                     Limits::lowest(),
                                     Limits::denorm_min(),
                                     1e-300,
                                     1e-9,
                                     1e18,
                                     -1e18,
                                     3e9,
                                     0.0,
                                     -1.0};
// The elements are int, but each value fits 16 bits, so MAKELPARAM keeps them whole when they
// serve as mouse coordinates.
constexpr std::array kWildShorts = {-32768, -32767, -2, -1, 16, 100, 0x100, 0x120, 0x402, 0x802, 0x1001, 32767};
// The last one is 0x80000005, the form in which OLE writes a system colour.
constexpr std::array kWildLongs = {INT_MIN, INT_MAX, -1, 4096, 70000, 0x10000000, INT_MIN + COLOR_WINDOW};
// Some are printf formats and some have line breaks, a tab or bytes beyond ASCII, for members that
// format or draw the text they get.
constexpr std::array kTexts = {"", "A", "kV", "ms", "$%s%n", "$%.999f", "$%g", "two\nlines\r\n", "&\t\xB5\xFF"};
// The array deduces its element type, which must be the same throughout; hence the int around the
// character.
constexpr std::array kKeys = {VK_LEFT, VK_RIGHT, VK_UP,  VK_DOWN,   VK_PRIOR, VK_NEXT,
                              VK_HOME, VK_END,   VK_TAB, VK_ESCAPE, VK_SPACE, int{'A'}};
/// None that asks for a file.
constexpr std::array kCommands = {ID_ZOOM,     ID_ZOOM_ALL,      ID_REZOOM_X,          ID_REZOOM_Y,    ID_VIEW_100,
                                  ID_VIEW_400, ID_FIRST_DIAGRAM, ID_FIRST_DIAGRAM + 1, ID_FIRST_SIGNAL};

/// Ends the program, saying what it was doing, when a step hangs or faults. The system would swallow a fault inside a
/// window procedure.
class Watchdog {
public:
    Watchdog() { Note("starting"); }
    ~Watchdog() {
        RemoveVectoredExceptionHandler(m_handler);
        // Watch ignores stop requests and returns only on an empty text. The destructor of
        // m_thread, which runs after this body, joins it and would otherwise wait forever.
        Note("");
    }

    /// An empty text ends the watch.
    static void Note(const std::string& step) {
        const std::scoped_lock lock(s_mutex);
        s_step = step;
        s_progress.notify_one();
    }

private:
    static void Watch() {
        // The wait gives up the mutex, so Note can get in. Each notification starts a new full
        // wait.
        std::unique_lock lock(s_mutex);
        while (!s_step.empty()) {
            if (s_progress.wait_for(lock, kLongestStep) == std::cv_status::timeout)
                Abort("hang");
        }
    }

    static LONG CALLBACK OnException(EXCEPTION_POINTERS* exception) {
        constexpr DWORD kErrorSeverity = 0xC0000000;
        const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
        if ((record.ExceptionCode & kErrorSeverity) == kErrorSeverity)
            Abort(Printf("exception %lX at %p", record.ExceptionCode, record.ExceptionAddress));
        // Codes of lower severity, such as the breakpoint 0x80000003, go on to the usual handlers.
        return EXCEPTION_CONTINUE_SEARCH;
    }

    // Must not lock s_mutex: Watch already holds it when it calls this on a hang, and a second
    // lock would block the watchdog itself.
    static void Abort(const std::string& reason) {
        std::fprintf(stderr, "%s in %s\n", reason.c_str(), s_step.c_str());
        std::fflush(stderr);
        // Ends the process without running destructors or exit handlers, which could wait for the
        // very thread that hangs. This is also why stderr is flushed first.
        TerminateProcess(GetCurrentProcess(), 1);
    }

    // The state is static because the system calls OnException without an object, and because Note
    // is called without one too. So there can be only one watchdog at a time.
    static inline std::mutex s_mutex;
    static inline std::condition_variable s_progress;
    static inline std::string s_step = "starting";
    // TRUE puts the handler at the front. Vectored handlers run before those of any stack frame,
    // so no handler further up the stack can hide the fault first.
    void* m_handler = AddVectoredExceptionHandler(TRUE, OnException);
    std::jthread m_thread{Watch};
};

// One way to invoke a member: a property that can be read and written appears twice, with
// different kinds. The kind goes to Invoke as its flags, and the parameters stand in declared
// order, for a put with the new value last.
struct Member {
    DISPID id;
    std::string name;
    WORD kind;
    std::vector<VARTYPE> parameters;
};

/// Everything that the object's type information offers.
std::vector<Member> ListMembers(ITypeInfo& info, const TYPEATTR& attributes) {
    std::vector<Member> members;
    for (UINT i = 0; i < attributes.cVars; ++i) {
        VARDESC* variable = nullptr;
        ThrowIfFailed(info.GetVarDesc(i, &variable));
        const std::string name = NameOf(info, variable->memid);
        members.push_back({variable->memid, name, DISPATCH_PROPERTYGET, {}});
        // The variable's flags are not looked at, so a read-only property is offered for writing
        // as well; the chart may refuse that.
        members.push_back({variable->memid, name, DISPATCH_PROPERTYPUT, {TypeOf(info, variable->elemdescVar.tdesc)}});
        info.ReleaseVarDesc(variable);
    }
    for (UINT i = 0; i < attributes.cFuncs; ++i) {
        FUNCDESC* function = nullptr;
        ThrowIfFailed(info.GetFuncDesc(i, &function));
        // The INVOKEKIND values equal the DISPATCH_ flags that Invoke takes, so the cast is
        // enough.
        members.push_back({function->memid, NameOf(info, function->memid), static_cast<WORD>(function->invkind), {}});
        for (const ELEMDESC& parameter : std::span(function->lprgelemdescParam, function->cParams))
            members.back().parameters.push_back(TypeOf(info, parameter.tdesc));
        info.ReleaseFuncDesc(function);
    }
    return members;
}

// Indexes m_objects and m_members. kChart must stay first, as BuildChart fills only the first
// list.
enum Kind { kChart, kDiagram, kAxis, kSignal, kPart, kKindCount };

// The test parameter is the seed. All random choices draw from m_random, so a failing seed can be
// run again and makes the same choices as long as the chart raises the same events in between.
class HostileClient : public ChartFixture, public testing::WithParamInterface<int> {
protected:
    void Run() {
        chart.Put("CursorBarEnabled", true);
        m_objects[kChart] = {chart};
        // Events that the chart raises while a step is running lead to a further step, from within
        // the chart's own call.
        const EventLog page(chart, [this](DISPID, auto) { StepInside(); });
        // A dialog or menu runs its own message loop until a user ends it. Without the two
        // watchers the first one to open would stop the test until the watchdog calls it a hang.
        const PopupWatcher dialogs([this](CWindow dialog) { Dismiss(dialog); });
        const PopupWatcher menus([](CWindow) { EndMenu(); }, PopupWatcher::kMenuClass);
        // A member rather than a local, so that Note can name the step, also for a step taken
        // inside an event.
        for (m_step = 0; m_step < kStepsPerSeed; ++m_step) {
            if (m_step % kStepsPerChart == 0)
                BuildChart();
            Step();
        }
        // Releases the chart's objects while the event handler and the watchers are still in
        // place.
        m_objects = {};
    }

private:
    // From 0 to limit - 1, so Below(3) gives 0, 1 or 2. The limit must be positive, since zero
    // would divide by zero; for the same reason AnyOf needs a list that is not empty.
    int Below(int limit) { return static_cast<int>(m_random() % static_cast<unsigned>(limit)); }
    bool OneIn(int count) { return Below(count) == 0; }
    // Returns a copy. CallAnyMember relies on this: a nested step may drop an object from
    // m_objects while a call on it is still running, and the copy keeps its reference.
    auto AnyOf(const auto& choices) { return choices[Below(CountOf(choices))]; }

    // Must be called before the action, as the watchdog can only report the latest text. A nested
    // step replaces that text, so callers that need their own for a failure message keep the
    // returned string.
    std::string Note(const std::string& action) const {
        std::string step = Printf("seed %d, step %d: ", GetParam(), m_step) + action;
        Watchdog::Note(step);
        return step;
    }

    void Step() {
        // Of 100 steps about 8 fetch objects, 72 call a member, 10 use the mouse, 5 the keyboard
        // or a menu, 4 paint and 1 acts as the container. A choice of 79 still calls a member, 80
        // is a mouse message.
        const int choice = Below(100);
        if (choice < 8)
            FetchObjects();
        else if (choice < 80)
            CallAnyMember();
        else if (choice < 90)
            UseMouse();
        else if (choice < 95)
            UseKeysOrMenu();
        else if (choice < 99)
            Paint();
        else
            ActAsContainer();
    }

    // Goes one level deep only. A nested step raises events as well, and without m_inside those
    // would start further steps until the stack ran out.
    void StepInside() {
        if (!m_inside && OneIn(3)) {
            const ScopedValue inside(m_inside, true);
            Step();
        }
    }

    void Dismiss(CWindow dialog) {
        if (OneIn(2))
            PostCommand(dialog, IDOK);
        // Posted in either case, as OK may be refused and leave the dialog open. Both messages are
        // posted rather than sent, so the watcher's callback returns before the dialog acts on
        // them.
        PostMessageA(dialog.Handle(), WM_CLOSE, 0, 0);
    }

    // Objects. Those that were fetched a while ago may have been deleted since.

    Object AnyObject(Kind kind) { return m_objects[kind].empty() ? Object() : AnyOf(m_objects[kind]); }

    // Keeps the four latest objects of a kind and drops the oldest. An empty owner or a call that
    // yields nothing gives an empty object and stores nothing, so calls can be chained without
    // checks in between.
    Object Fetch(Kind kind, const Object& owner, const char* method, auto... index) {
        constexpr std::size_t kMostKept = 4;
        Object object;
        if (owner)
            ComBoundary([&] { object = owner.Call<Object>(method, index...); });
        // Tested after the call, because an event raised during it can run a nested step that
        // fetches objects of the same kind.
        if (object && m_objects[kind].size() == kMostKept)
            m_objects[kind].erase(m_objects[kind].begin());
        return object ? m_objects[kind].emplace_back(object) : object;
    }

    void FetchObjects() {
        Note("fetching objects");
        const Object diagram = Fetch(kDiagram, chart, "Diagram", Below(3));
        OneIn(2) ? Fetch(kAxis, diagram, "XAxis") : Fetch(kAxis, diagram, "YAxis", Below(2));
        // The nested draw favours low indexes, which are likelier to exist: 0 comes up in 11 of 18
        // cases, 1 in 5 and 2 in 2.
        Fetch(kPart, Fetch(kSignal, OneIn(4) ? chart : diagram, "Signals", Below(1 + Below(3))), "Part", Below(2));
    }

    /// A time diagram with a sampled, a composite and a band signal, and two diagrams of any other types.
    void BuildChart() {
        Note("building the chart");
        // Keeps StepInside quiet. A nested step could otherwise delete a diagram or signal that
        // the lines below are about to set up.
        const ScopedValue inside(m_inside, true);
        // Forgets all fetched objects but the chart itself, which lands in the list of kChart.
        m_objects = {{{chart}}};
        chart.Put("NumDiagrams", 0);
        // Puts the control back into its initial state, so that property values left by the last
        // 400 steps do not carry over.
        host.As<IPersistStreamInit>()->InitNew();
        FillDiagrams(3);
        Diagram(0).Put("NumSignals", 3);
        const Object composite = Signal(0, 1);
        composite.Put("Type", 2);
        composite.Put("NumSignalParts", 2);
        composite.Put("XEnd", 100);
        composite.Put("SigPartXEnd", 0, 50);
        composite.Put("DeltaX", 0.02);
        composite.Put("SigPartType", 0, 2);
        composite.Put("SigPartType", 1, 3);
        // Steps of 0.02 up to the part's end at 50 make 2500 intervals, thus 2501 values with both
        // ends.
        composite.Call("SetValueArray", 0, MakeArray(std::vector(2501, 20.0)));
        composite.Call("AddFormulaSinus", 1, 70, 0.3, 0);
        Signal(0, 2).Put("Type", 8);
        Signal(0, 2).Call("SetRefSignals", Signal(0), composite);

        for (const int index : {1, 2}) {
            Diagram(index).Put("Type", AnyOf(std::array{2, 3, 5, 6}));
            // Each type takes its own.
            Signal(index).Call("SetRefSignals", Signal(0), composite);
            // Five points at 0, 20, 40, 60 and 80. SetValue gets 0 and 1 in turn.
            for (int point = 0; point < 5; ++point) {
                Signal(index).Call("SetValue", 20 * point, point % 2);
                Signal(index).Call("SetStateValue", 20 * point, point, "Trip");
                Signal(index).Call("SetBarData", point, 20 * point, "$%g");
            }
        }
    }

    // Arguments. Most are plausible, so that the chart has something to draw.

    double AnyNumber() { return OneIn(5) ? AnyOf(kWildNumbers) : (Below(400) - 100) / (OneIn(2) ? 2.0 : 30.0); }
    // Mostly 0 to 2 or 0 to 8, small enough to hit existing indexes and enumeration values; one in
    // six is wild.
    int AnyShort() { return OneIn(6) ? AnyOf(kWildShorts) : Below(OneIn(2) ? 3 : 9); }
    int AnyLong() { return OneIn(6) ? AnyOf(kWildLongs) : Below(OneIn(2) ? 4 : 600); }
    // One in twenty is 3000 characters long, to overrun any buffer or layout that expects a short
    // text.
    std::string AnyText() { return OneIn(20) ? std::string(3000, 'W') : AnyOf(kTexts); }

    Variant AnyArray() {
        // May be 0, so empty arrays occur too. A quarter of the arrays can have up to 2999 rows,
        // the others have at most 5.
        const std::size_t rows = Below(OneIn(4) ? 3000 : 6);
        const VARTYPE type = OneIn(3) ? VT_I4 : VT_R8;
        Variant array = OneIn(2) ? MakeArray(type, {rows}) : MakeArray(type, {rows, std::size_t(1 + Below(3))});
        const bool rising = OneIn(2);
        double last = AnyNumber();
        // The view is empty when the elements are not doubles; the array then holds integers. A
        // rising series that starts from 10 runs 10.25, 10.5 and so on, while one that starts from
        // NaN stays NaN.
        if (const auto numbers = CArrayView<double>::Of(array))
            std::ranges::generate(numbers->Elements(), [&] { return rising ? last += 0.25 : AnyNumber(); });
        else
            std::ranges::generate(CArrayView<int>::Of(array)->Elements(), [&] { return AnyShort() - 2; });
        return array;
    }

    Variant AnyValue(VARTYPE type) {
        switch (type) {
        case VT_BOOL:
            return Variant(!OneIn(3));
        case VT_I2:
            return Variant(AnyShort());
        case VT_R8:
            return Variant(AnyNumber());
        case VT_BSTR:
            return Variant(AnyText());
        case VT_VARIANT:
            return AnyArray();
        case VT_DISPATCH:
        case VT_UNKNOWN:
            // Signals in four of five cases, otherwise any kind, even one that the member cannot
            // use. If none of that kind has been fetched, the argument is a null object.
            return Variant(AnyObject(OneIn(5) ? static_cast<Kind>(Below(kKindCount)) : kSignal).Dispatch());
        default:
            return Variant(AnyLong());
        }
    }

    Variant ArgumentFor(const Member& member, VARTYPE type) {
        constexpr std::array<VARTYPE, 5> kWrongTypes = {VT_R8, VT_BSTR, VT_VARIANT, VT_DISPATCH, VT_I4};
        // These two touch files, so each of their arguments is a path inside the temporary folder,
        // whatever its type. Random text must never reach them. A save to "record" can give a
        // later open something to read.
        if (member.name == "OpenComtrade" || member.name == "SaveComtrade")
            return Variant(m_folder / (OneIn(4) ? "missing\\record" : "record"));
        // Counts from -2 to 7, that is kMostObjects, since large ones would only make the steps
        // slow. NumberCompressionPoints shares the prefix but takes ordinary values.
        if (member.name.starts_with("Num") && member.name != "NumberCompressionPoints")
            return Variant(Below(kMostObjects + 3) - 2);
        // One argument in a hundred is an empty variant, and about one in thirty of the rest has a
        // type drawn without regard to the declared one.
        return OneIn(100) ? Variant() : AnyValue(OneIn(30) ? AnyOf(kWrongTypes) : type);
    }

    // Reads the type information once per kind, from the first object that comes along, and uses
    // it for all later ones. The list does not change after that, so the reference stays valid.
    const std::vector<Member>& MembersOf(Kind kind, IDispatch& object) {
        if (m_members[kind].empty()) {
            ComPtr<ITypeInfo> info;
            TYPEATTR* attributes = nullptr;
            ThrowIfFailed(object.GetTypeInfo(0, LOCALE_INVARIANT, &info));
            ThrowIfFailed(info->GetTypeAttr(&attributes));
            m_members[kind] = ListMembers(*info.Get(), *attributes);
            info->ReleaseTypeAttr(attributes);
        }
        return m_members[kind];
    }

    void CallAnyMember() {
        const Kind kind =
            AnyOf(std::array{kChart, kChart, kDiagram, kDiagram, kAxis, kSignal, kSignal, kSignal, kPart});
        // Holds a reference of its own for the whole call, even if a nested step lets go of the
        // object.
        const Object object = AnyObject(kind);
        if (!object)
            return;
        const Member member = AnyOf(MembersOf(kind, *object.Dispatch()));
        std::vector<Variant> values;
        std::vector<VARIANT> reversed;
        std::string call = member.name + '(';
        for (const VARTYPE type : member.parameters) {
            // A plain copy that owns nothing. The strings, arrays and objects belong to values,
            // which must therefore live until Invoke has returned.
            VARIANT argument = values.emplace_back(ArgumentFor(member, type));
            // Only doubles and 32-bit integers are written out; any other argument appears as 0 in
            // the text.
            call += argument.vt == VT_R8 ? Printf("%g ", argument.dblVal)
                                         : Printf("%ld ", argument.vt == VT_I4 ? argument.lVal : 0);
            if (type == VT_UNKNOWN && kind == kChart && !OneIn(4)) {
                argument.vt = VT_UNKNOWN;
                // Mostly passes a device context in the pointer's place. It is no interface and
                // has no reference to release, so it goes only into the plain VARIANT; a Variant
                // that owned it would call Release on it.
                argument.byref = m_paper.Handle();
            }
            // Invoke expects the arguments last to first: f(a, b, c) is passed as c, b, a. For a
            // put this brings the new value to the front, where the named argument must stand.
            reversed.insert(reversed.begin(), argument);
        }

        const std::string step = Note(call + ')');
        DISPID valueName = DISPID_PROPERTYPUT;
        // A put has to name its value with DISPID_PROPERTYPUT, so the count of named arguments is
        // 1 for a put and 0 otherwise, when the name is ignored.
        DISPPARAMS parameters{reversed.data(), &valueName, static_cast<UINT>(reversed.size()),
                              member.kind == DISPATCH_PROPERTYPUT};
        Variant result;
        const HRESULT status = object.Dispatch()->Invoke(member.id, IID_NULL, LOCALE_INVARIANT, member.kind,
                                                         &parameters, &result, nullptr, nullptr);
        // Any other failure code counts as a refusal, which the chart is free to give.
        EXPECT_NE(status, E_FAIL) << "an unexpected exception in " << step;
        // The handle comes back as a long and is the caller's to delete. Over many steps the
        // process would otherwise run out of GDI handles.
        if (member.name == "CopySelectionToEnhMetafile" && SUCCEEDED(status))
            DeleteEnhMetaFile(static_cast<HENHMETAFILE>(LongToHandle(result.lVal)));
    }

    // The user and the container

    CPoint AnyPoint() {
        if (OneIn(10))
            return {AnyOf(kWildShorts), AnyOf(kWildShorts)};
        // A quarter of the coordinates are drawn from the left 60 or the top 20 pixels, so that
        // the narrow areas at the edges are hit often.
        return {Below(OneIn(4) ? 60 : 800), Below(OneIn(4) ? 20 : 600)};
    }

    void UseMouse() {
        constexpr std::array<UINT, 7> kMessages = {WM_MOUSEMOVE,     WM_LBUTTONDOWN, WM_LBUTTONUP,  WM_RBUTTONDOWN,
                                                   WM_LBUTTONDBLCLK, WM_SETCURSOR,   WM_CONTEXTMENU};
        const CPoint point = AnyPoint();
        const UINT message = AnyOf(kMessages);
        Note(Printf("mouse message %X at %d, %d", message, point.x, point.y));
        const CWindow target = host.Window();
        if (message == WM_LBUTTONDOWN && OneIn(2))
            return DragCursor(point);
        // Below(MK_MBUTTON) gives 0 to 15, any mix of left button, right button, Shift and
        // Control. WM_SETCURSOR and WM_CONTEXTMENU expect a window handle there and so get a
        // meaningless one.
        target.Send(message, OneIn(2) ? MK_LBUTTON : Below(MK_MBUTTON), MAKELPARAM(point.x, point.y));
    }

    void DragCursor(CPoint to) {
        CPoint line = AnyPoint();
        // Aims at the first cursor, which a random point would rarely hit. If its place cannot be
        // found, for want of a diagram say, the random point stays.
        ComBoundary([&] { line.x = At(0, Number("Cursor1XValue"), 0).x; });
        const CWindow target = host.Window();
        target.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(line.x, line.y));
        target.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        target.Send(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    }

    void UseKeysOrMenu() {
        // WM_KEYDOWN is listed twice and so makes up two of five messages. Scroll codes run from 0
        // to 9, one past SB_ENDSCROLL.
        const UINT message = AnyOf(std::array<UINT, 5>{WM_KEYDOWN, WM_KEYDOWN, WM_HSCROLL, WM_VSCROLL, WM_COMMAND});
        const int code = message == WM_KEYDOWN   ? AnyOf(kKeys)
                         : message == WM_COMMAND ? AnyOf(kCommands)
                                                 : Below(SB_ENDSCROLL + 2);
        Note(Printf("message %X with %d", message, code));
        // Half of the picks are 0, which is no key's code. The modifier stays down until Send has
        // returned.
        const ScopedKeys held{AnyOf(std::array{0, 0, VK_SHIFT, VK_CONTROL})};
        host.Window().Send(message, code);
    }

    void Paint() {
        Note("painting");
        chart.Call("Refresh");
    }

    void ActAsContainer() {
        const int action = Below(4);
        Note(Printf("container action %d", action));
        // Width and height are each below 30 in a quarter of the cases and may be 0, which leaves
        // no room for any diagram.
        const RECT place{0, 0, OneIn(4) ? Below(30) : 800, OneIn(4) ? Below(30) : 600};
        if (action == 0) {
            host.As<IOleInPlaceObject>()->SetObjectRects(&place, &place);
        } else if (action == 1) {
            OleDraw(chart.Dispatch(), DVASPECT_CONTENT, m_paper.Handle(), &place);
        } else if (action == 2) {
            // The member is called while the control is not active in place. Activating it again
            // afterwards gives the later steps their window back.
            host.As<IOleInPlaceObject>()->InPlaceDeactivate();
            CallAnyMember();
            host.As<IOleObject>()->DoVerb(OLEIVERB_UIACTIVATE, nullptr, nullptr, 0, nullptr, nullptr);
        } else {
            const ComPtr<IStream> stream = MakeStream();
            // Unlike member calls, this may not be refused: whatever state the calls have led to,
            // the chart must be able to save it and to load it again. The copy makes a new stream
            // to read from, as the first has been written to its end.
            EXPECT_HRESULT_SUCCEEDED(host.As<IPersistStreamInit>()->Save(stream.Get(), TRUE));
            // The text is evaluated only on failure, so until then the watchdog knows this step as
            // "container action 3".
            EXPECT_HRESULT_SUCCEEDED(host.As<IPersistStreamInit>()->Load(MakeStream(ContentOf(*stream.Get())).Get()))
                << Note("loading what was saved");
        }
    }

    // Declared first and so destroyed last: the release of the members below is still watched.
    Watchdog m_watchdog;
    std::mt19937 m_random{static_cast<unsigned>(GetParam())};
    TempFolder m_folder;
    CMemoryDC m_paper{CClientDC(nullptr), {400, 300}};
    // The objects fetched so far, by kind. They may outlast the diagram or signal they stand for,
    // which is part of the test.
    std::array<std::vector<Object>, kKindCount> m_objects;
    std::array<std::vector<Member>, kKindCount> m_members;
    int m_step = 0;
    bool m_inside = false;
};

auto Seeds() {
    int first = 1;
    int last = 2;
    if (const char* range = std::getenv("VELDA_SEEDS"))
        std::sscanf(range, "%d-%d", &first, &last);
    // The end of Range is exclusive, hence the + 1: "5-9" runs the seeds 5, 6, 7, 8 and 9. Without
    // the variable they are 1 and 2.
    return testing::Range(first, last + 1);
}

}  // namespace

TEST_P(HostileClient, CausesNeitherCrashNorHang) {
    Run();
}

// The seed becomes the last part of the test's name, so that a single seed can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Seeds, HostileClient, Seeds(), testing::PrintToStringParamName());
