#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "viewer/Export.h"
#include "viewer/frame/PlugInFrame.h"

class CRecInfoFrame;
class CRecord;
class CRecordBase;
class CRecordContainer;
class CSignalView;
struct TextId;
enum class SortMode : std::int32_t;

/// Tells the library which module hosts it, which then stays loaded. "stw.xml" is looked for beside the first host.
VIEWER_API void __stdcall InitVeldaBaseDll(HINSTANCE host = ThisModule());

/// The record viewer, as a host sees it. Every call may also come before InitializeView.
class VIEWER_API CMainFrame : public CPlugInFrame {
public:
    CMainFrame();
    ~CMainFrame() override;

    // A hand-over that fails answers false, tells the user, and leaves the record and the views as they were: a file
    // that no reader takes, one that runs out of memory as it is read, and a record whose chart finds no room.

    /// A file in the device format, which has no header text.
    bool ParseStream(std::string_view dcf, std::string_view url);
    /// A COMTRADE pair, which takes the header text that was set before.
    bool ParseStream(std::string_view cfg, std::string_view dat, std::string_view url);
    /// A pair with its own header text, which is taken as SetHDRFile takes it.
    bool ParseStream(std::string_view cfg, std::string_view dat, std::string_view hdr, std::string_view url);
    /// A zip archive of COMTRADE files. Errors in the archive are shown in message boxes.
    bool SetZTFFile(std::string_view archive, std::string_view url);
    /// Renews the settings and the record information, but not the chart. A server's error page counts as empty.
    void SetHDRFile(std::string_view text);
    /// Tells the user that a record could not be loaded, for a host whose download of one of its files failed or
    /// found no memory. The record shown stays. This frame may end under the message box.
    void TellRecordNotLoaded() const;

    /// A chart of several pages is printed on a new page when the information fills more of the page than this.
    void SetWrap(int percent);

    // These three hold for all viewers of the process.
    void SetLanguage(std::string_view name);
    void SetAppTitle(std::string_view title);
    /// See SettingsSource::choice.
    void SetIniFile(std::string_view choice);

    /// Reloads the settings and rebuilds all views from the record.
    void InitSignalView();

    CRecord& GetRecord() const { return m_record; }
    /// The command that starts the desktop program, without a file; empty when that is not installed.
    static std::string GetVeldaPath();

protected:
    std::unique_ptr<CChildFrame> MakeChildFrame() override;
    ToolBarLayout GetToolBarLayout() const override;
    ButtonState GetButtonState(int command) const override;
    int GetSortCommand() const override;
    void RefreshViews() override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int id, int code, HWND control) override;

private:
    CSignalView* GetSignalView() const;
    CRecInfoFrame* GetInfoFrame() const;
    struct ShownRecord;
    bool LoadDownload(const std::function<bool(CRecordBase&)>& read, std::string_view url);
    bool LoadTellingFailure(const std::function<bool(CRecordBase&)>& read, std::string_view url);
    bool LoadRecord(const std::function<bool(CRecordBase&)>& read);
    void ShowAgain(ShownRecord& shown);
    void LoadSettings();

    // MainFrameCommands.cpp
    void OnOpenComtrade();
    std::optional<std::string> OnSaveComtrade();
    void OnStartVelda();
    void OnSortMode(SortMode mode);
    void OnShowValues(bool primary);
    void FollowDisplayType();
    void ShowError(TextId text) const;

    std::unique_ptr<CRecordContainer> m_recordContainer;
    CRecord& m_record;
    std::string m_lastPath;
    int m_wrap;
};
