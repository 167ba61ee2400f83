/*
 * Ties a path to its download and sorts the end of that download into a file to take, a lack of
 * memory or another failure. Each Load first clears what the one before left behind.
 */
#include "hosts/activex/viewer/RecordDataPath.h"

void CRecordDataPath::Load(const std::string& path, IUnknown* site) {
    m_download = nullptr;
    m_file.reset();  // Or it would be paired with a file of the next record.
    m_lackedMemory = false;
    m_failed = false;
    m_path = path;
    // An empty path counts as a load too, so that what belonged to the path before can be told
    // apart from it.
    ++m_loads;
    m_loading = !path.empty();
    if (path.empty())
        return;
    auto download =
        std::make_unique<CDownload>(path, site, m_reach, CDownload::TransferEnd([this, path](Transfer transfer) {
                                        m_loading = false;
                                        m_lackedMemory = transfer.outOfMemory;
                                        std::optional<std::string> content = WholeContent(std::move(transfer));
                                        if (content)
                                            m_file = {path, std::move(*content)};
                                        // When memory ran out and there is no content, this stays
                                        // false, so the callback gets true although there is no
                                        // file to take.
                                        m_failed = !content && !m_lackedMemory;
                                        m_onReceived(!m_failed);
                                    }));
    // A download can complete at once, and the page's handler can name another file meanwhile.
    if (!m_download && m_path == path)
        m_download = std::move(download);
}

void CRecordDataPath::Exchange(CPropExchange& exchange, const char* name, IUnknown* site) {
    std::string path = m_path;
    exchange.Exchange(name, path, "");
    // Saving only writes the path. Loading calls Load even for the empty default, which ends a
    // download under way.
    if (exchange.IsLoading())
        Load(path, site);
}

// The load count stays as it is, since no new path was named.
void CRecordDataPath::Drop() {
    m_download = nullptr;
    m_loading = false;
    m_file.reset();
    m_lackedMemory = false;
    m_failed = false;
}
