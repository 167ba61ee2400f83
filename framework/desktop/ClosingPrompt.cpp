/*
 * The save runs on Yes alone; No confirms without it, and any other answer counts as a refusal.
 */
#include "framework/desktop/ClosingPrompt.h"

#include "framework/FrameworkStrings.h"
#include "platform/desktop/WinApp.h"

bool ConfirmClosing(CDocument& document) {
    const int answer = ShowAppMessage(GetFrameworkString(IDS_SAVE_BEFORE_CLOSING), MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDNO || (answer == IDYES && document.DoFileSave());
}
