#pragma once

#include <map>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "platform/ole/Connections.h"
#include "platform/ole/Dispatch.h"
#include "platform/ole/DispatchDriver.h"
#include "tools/testing/Desktop.h"

// Linking this keeps OLE initialised on the main thread while the tests run.

/// A registered control in the system's own container (atl.dll), filling a test window.
class AtlHost {
public:
    explicit AtlHost(const char* progId, CSize size = {800, 600});
    ~AtlHost() { Close(); }

    const CDispatchDriver& Control() const { return m_control; }
    template <class Interface>
    ComPtr<Interface> As() const {
        return QueryAs<Interface>(m_control.Dispatch());
    }
    /// The control's own window.
    CWindow Window() const;
    /// Destroys the container and lets go of the control.
    void Close();

private:
    TestWindow m_window;
    CDispatchDriver m_control;
};

/// The window of the first of our controls below a window, and that control.
CWindow FindControlWindow(CWindow parent);
CDispatchDriver FindControl(CWindow parent);

/// Asks a loaded module.
bool CanUnloadNow(const char* moduleName);

/// While this lives, the process cannot create objects of the class.
class ScopedBrokenClass {
public:
    explicit ScopedBrokenClass(const CLSID& id);
    ~ScopedBrokenClass() { CoRevokeClassObject(m_cookie); }

private:
    DWORD m_cookie = 0;
};

/// Notes the events of a control.
class EventLog {
public:
    struct Event {
        DISPID id;
        std::vector<std::string> arguments;

        bool operator==(const Event&) const = default;
    };

    /// `onEvent` runs inside each event, as a page's handler would.
    explicit EventLog(const CDispatchDriver& control, CEventConnection::Handler onEvent = {});

    const std::vector<Event>& Events() const { return m_events; }
    int Count(DISPID id) const;
    std::optional<Event> Last(DISPID id) const;
    void Clear() { m_events.clear(); }

private:
    std::vector<Event> m_events;
    CEventConnection m_connection;
};

struct ProgramResult {
    DWORD exitCode;
    std::string output;  ///< With line ends of one line feed.
};

ProgramResult RunProgram(const std::string& commandLine);
/// Runs one test of this program, named with its suite and disabled so that only this runs it, in a process of its
/// own: for what a module does once in a process. Its output is given when it does not pass.
testing::AssertionResult PassesInAProcessOfItsOwn(const std::string& test);
/// Runs a script with cscript; the extension of the name ("js" or "vbs") chooses the language.
ProgramResult RunScript(const std::string& extension, const std::string& script);

/// Runs "JScript" or "VBScript" in this process as a page does, where the object has that name. False after an error.
[[nodiscard]] bool RunPageScript(const char* language, const std::string& script, const char* name,
                                 const CDispatchDriver& object);

ComPtr<IStream> MakeStream(std::string_view content = {});
std::string ContentOf(IStream& stream);

/// The type as a dispatch table names it.
VARTYPE TypeOf(ITypeInfo& owner, const TYPEDESC& type);
std::string NameOf(ITypeInfo& info, MEMBERID id);

/// Holds a table against the type library of a module beside the test program: the same members, with the same ids,
/// kinds and types. `unlisted` are the members that the library leaves out.
void ExpectTableMatchesTypeLibrary(const CDispatchMembers& table, const std::string& moduleName,
                                   const std::set<std::string>& unlisted = {});
