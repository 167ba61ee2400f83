#pragma once

#include <string>

#include "platform/win/Handles.h"
#include "platform/win/frame/View.h"

class CRecord;

/// Shows the record's information lines in a read-only edit box.
class CRecInfoView : public CView {
public:
    explicit CRecInfoView(const CRecord& record) : m_record(record) {}

    /// An unchanged text keeps its selection and its scroll position.
    void Refresh();

private:
    bool OnInitialUpdate() override;
    void OnDestroy() override;
    void OnSize(CSize client) override;

    const CRecord& m_record;
    std::string m_text;
    Unique<HFONT> m_font;
    CWnd m_edit;
};
