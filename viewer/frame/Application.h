#pragma once

// What all frames of a product share within the process.

#include <string>
#include <string_view>

/// A string resource, and its key in the language file.
struct TextId {
    int id = 0;
    const char* key = "";
};

/// For the many texts whose key is the name of their id.
#define TEXT_ID(id) (TextId{id, #id})

/// Loads the language file beside this module for the user's language. Only the first call does anything.
void LoadModuleLanguage(const char* fileName);
/// The text of the language file, else the string resource, else empty.
std::string LoadText(TextId text);

/// The caption of message boxes; the string IDS_APP_TITLE until a host sets it.
std::string GetApplicationTitle();
void SetApplicationTitle(std::string_view title);
