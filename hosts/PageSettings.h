/*
 * Collects what a page sets for the viewer and passes it to a frame in one go; untouched settings
 * are passed too, as 50 for the wrap and as empty texts.
 */
#pragma once

#include <string>

#include "viewer/MainFrame.h"

/// What a page's parameters tell the viewer.
struct PageSettings {
    static constexpr int kDefaultWrapAfter = 50;

    int wrapAfter = kDefaultWrapAfter;
    std::string language;
    std::string applicationTitle;
    std::string iniFile;

    void PassTo(CMainFrame& frame) const {
        frame.SetWrap(wrapAfter);
        frame.SetLanguage(language);
        frame.SetAppTitle(applicationTitle);
        frame.SetIniFile(iniFile);
    }
};
