/*
 * Moves a progress bar and the percentage beside it on behalf of a longer task. The position lives
 * in the bar alone: each step works out the new one from the previous position that the bar
 * returns.
 */
#include "chart/control/comtrade/ProgressDlg.h"

#include "chart/control/comtrade/ComtradeResources.h"
#include "platform/win/Resources.h"

CProgressDlg::CProgressDlg(UINT captionId)
    : CDialog(IDD_PROGRESS), m_captionId(captionId != 0 ? captionId : IDS_LOADING_COMTRADE) {}

void CProgressDlg::OnInitDialog() {
    m_bar.Bind(Item(IDC_PROGRESS_BAR));
    SetText(LoadResourceString(m_captionId));
}

int CProgressDlg::StepIt() {
    PumpMessages();
    const int previous = m_bar.StepIt();
    ShowPercentage(std::int64_t{previous} + m_bar.Step());
    return previous;
}

int CProgressDlg::SetPos(int position) {
    PumpMessages();
    const int previous = m_bar.SetPos(position);
    ShowPercentage(position);
    return previous;
}

int CProgressDlg::OffsetPos(int distance) {
    PumpMessages();
    const int previous = m_bar.OffsetPos(distance);
    ShowPercentage(std::int64_t{previous} + distance);
    return previous;
}

/// Like the bar, the percentage starts again behind the end.
void CProgressDlg::ShowPercentage(std::int64_t position) {
    const std::int64_t span = std::int64_t{m_bar.Upper()} - m_bar.Lower();
    // With a range of 0 to 100, position 100 shows as 100%, but 130 as 30%. An empty range shows
    // 0% instead of dividing by zero.
    const std::int64_t percent = span != 0 ? (position - m_bar.Lower()) * 100 / span : 0;
    const std::string text = std::to_string(percent == 100 ? percent : percent % 100) + '%';
    // An unchanged text is not set again, which saves repainting the label.
    if (const CWindow label = Item(IDC_PROGRESS_PERCENT); label.GetText() != text)
        label.SetText(text);
}
