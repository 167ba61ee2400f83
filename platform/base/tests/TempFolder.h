/*
 * Gives a test a folder of its own below the system's temporary directory.
 */
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

/// A new, empty folder that is removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        auto number = std::chrono::system_clock::now().time_since_epoch().count();
        // create_directory returns false for a folder that exists already, so the number counts up
        // until a name is free.
        do
            m_path = std::filesystem::temp_directory_path() / ("velda-test-" + std::to_string(number++));
        while (!std::filesystem::create_directory(m_path));
    }
    ~TempFolder() {
        // With an error code remove_all reports failures without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return m_path.string(); }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};
