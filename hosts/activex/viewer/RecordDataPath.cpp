#include "hosts/activex/viewer/RecordDataPath.h"

void CRecordDataPath::Load(const std::string& path, IUnknown* site) {
    m_download = nullptr;
    m_file.reset();  // Or it would be paired with a file of the next record.
    m_path = path;
    if (path.empty())
        return;
    auto download = std::make_unique<CDownload>(path, site, [this, path](std::optional<std::string> content) {
        if (!content)
            return;
        m_file = {path, std::move(*content)};
        m_onReceived();
    });
    // A download can complete at once, and the page's handler can name another file meanwhile.
    if (!m_download && m_path == path)
        m_download = std::move(download);
}

void CRecordDataPath::Exchange(CPropExchange& exchange, const char* name, IUnknown* site) {
    std::string path = m_path;
    exchange.Exchange(name, path, "");
    if (exchange.IsLoading())
        Load(path, site);
}
