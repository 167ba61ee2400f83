#pragma once

#include <memory>

#include "platform/ole/Download.h"
#include "platform/ole/control/PropExchange.h"

/// A property that names a file, and the file from the end of its download until it is taken.
class CRecordDataPath {
public:
    struct File {
        std::string path;
        std::string bytes;
    };

    /// `onReceived` runs when a download has ended. Its argument tells whether the download has completed, or has
    /// failed because the memory could not hold its file; it is false for other failures. `reach` is the control's.
    CRecordDataPath(CPageReach& reach, std::function<void(bool completed)> onReceived)
        : m_reach(reach), m_onReceived(std::move(onReceived)) {}

    const std::string& GetPath() const { return m_path; }
    /// Downloads the path, in place of any download under way and of a file that was not taken.
    void Load(const std::string& path, IUnknown* site);
    /// A path that is loaded starts its download.
    void Exchange(CPropExchange& exchange, const char* name, IUnknown* site);

    /// Ends the download and forgets its file and its failure, but keeps the path.
    void Drop();

    bool HasFile() const { return m_file.has_value(); }
    /// Whether a download of the path is under way.
    bool IsLoading() const { return m_loading; }
    /// Tells the paths that were loaded apart: it changes with each Load.
    int LoadCount() const { return m_loads; }
    std::optional<File> TakeFile() { return std::exchange(m_file, std::nullopt); }
    /// Whether the memory could not hold the file of the path; asking forgets it.
    bool TakeLackOfMemory() { return std::exchange(m_lackedMemory, false); }
    /// Whether the download of the path failed otherwise; asking forgets it.
    bool TakeFailure() { return std::exchange(m_failed, false); }

private:
    CPageReach& m_reach;
    std::function<void(bool completed)> m_onReceived;
    std::string m_path;
    std::optional<File> m_file;
    bool m_lackedMemory = false;
    bool m_failed = false;
    bool m_loading = false;
    int m_loads = 0;
    std::unique_ptr<CDownload> m_download;
};
