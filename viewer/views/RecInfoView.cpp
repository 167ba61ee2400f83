/*
 * Fills a child edit box with the record's information text. The initial update creates the box,
 * gives it font and tab stop, then calls Refresh, which later calls can repeat; Refresh fetches
 * the text, compares it with the last one and converts it just before it is shown.
 */
#include "viewer/views/RecInfoView.h"

#include "platform/win/DC.h"
#include "viewer/ViewerResources.h"
#include "viewer/model/Record.h"
#include "viewer/views/RecordPrinting.h"

namespace {

constexpr int kValueColumn = 70;  // Dialog units

Unique<HFONT> MakeFont() {
    const int height = -MulDiv(15, 72, CClientDC(nullptr).GetDeviceCaps(LOGPIXELSY));
    return Unique<HFONT>(CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial"));
}

/// With tabs after the labels, and with the only line end that an edit box knows.
std::string ForEditBox(std::string_view text) {
    std::string shown;
    while (!text.empty()) {
        const bool endsLabel = text.starts_with(kLabelEnd);
        // A line end that already has its '\r' is left alone: "a\nb" becomes "a\r\nb", and
        // "a\r\nb" stays as it is.
        if (text.front() == '\n' && !shown.ends_with('\r'))
            shown += '\r';
        shown += endsLabel ? '\t' : text.front();
        text.remove_prefix(endsLabel ? kLabelEnd.size() : 1);
    }
    return shown;
}

}  // namespace

bool CRecInfoView::OnInitialUpdate() {
    constexpr DWORD kStyle =
        WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL | ES_MULTILINE;
    if (!m_edit.Create(
            {.className = "EDIT", .style = kStyle, .rect = GetClientRect(), .parent = Handle(), .id = IDC_RECORD_INFO}))
        return false;
    // The edit box uses the font without owning it, so the member has to keep it for as long as
    // the box is in use.
    m_font = MakeFont();
    m_edit.SetFont(m_font.get());
    // A count of 1 makes the one distance repeat, giving stops at 70, 140 and so on.
    m_edit.Send(EM_SETTABSTOPS, 1, &kValueColumn);
    Refresh();
    return true;
}

// Wine's edit box does not free its tab stops when it ends.
void CRecInfoView::OnDestroy() {
    m_edit.Send(EM_SETTABSTOPS, 0);
}

void CRecInfoView::OnSize(CSize client) {
    m_edit.Move(CRect::FromSize({}, client));
}

void CRecInfoView::Refresh() {
    // The comparison needs the text before ForEditBox, because m_text keeps that form.
    std::string text = m_record.GetInfoText(GetFieldContext(), false);
    if (text == m_text)
        return;
    m_text = std::move(text);
    m_edit.SetText(ForEditBox(m_text));
}
