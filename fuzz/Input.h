#pragma once

#include <string>
#include <string_view>

/// Stands between the files of an input that holds several.
constexpr std::string_view kNextFile = "<<NEXT>>";

/// Takes one file off the front of the input.
std::string_view TakeFile(std::string_view& input);

/// The path of a file in a folder that lasts as long as the program.
std::string ScratchPath(const std::string& name = {});
/// Returns the file's path.
std::string WriteScratchFile(const std::string& name, std::string_view content);

/// Ends the program as a crash would, so that the input is kept.
void Require(bool condition, const char* promise);
