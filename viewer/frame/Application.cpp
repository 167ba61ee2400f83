#include "viewer/frame/Application.h"

#include <utility>

#include "platform/win/Resources.h"
#include "viewer/frame/FrameResources.h"
#include "viewer/frame/language/LanguageTable.h"

namespace {

std::string& ApplicationTitle() {
    static std::string title = LoadResourceString(IDS_APP_TITLE);
    return title;
}

}  // namespace

void LoadModuleLanguage(const char* fileName) {
    static bool loaded = false;
    if (std::exchange(loaded, true))
        return;
    char language[16] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, language, CountOf(language));
    LoadLanguageFile(GetModuleFolder() + fileName, language);
}

std::string LoadText(TextId text) {
    return GetLanguageText(text.key, LoadResourceString(text.id));
}

std::string GetApplicationTitle() {
    return ApplicationTitle();
}

void SetApplicationTitle(std::string_view title) {
    ApplicationTitle() = title;
}
