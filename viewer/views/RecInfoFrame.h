/*
 * Holds both panes as members and hands them to the splitter in the initial update, not in the
 * constructor. The information pane keeps a reference to the record, so the record must outlive
 * this frame.
 */
#pragma once

#include "platform/win/frame/SplitterWnd.h"
#include "viewer/views/MeasureView.h"
#include "viewer/views/RecInfoView.h"

/// The viewer's upper pane: the value table beside the record information.
class CRecInfoFrame : public CSplitterWnd {
public:
    explicit CRecInfoFrame(CRecord& record)
        : CSplitterWnd(Split::Columns, kTableWidth), m_measureView(record), m_infoView(record) {}

    CMeasureView& GetMeasureView() { return m_measureView; }
    CRecInfoView& GetInfoView() { return m_infoView; }

private:
    static constexpr int kTableWidth = 500;

    bool OnInitialUpdate() override { return CreatePanes(m_measureView, m_infoView); }

    CMeasureView m_measureView;
    CRecInfoView m_infoView;
};
