#pragma once

#include "platform/base/tests/TempFolder.h"
#include "samples/ComtradeWriter.h"

constexpr int kSampleRate = 2000;
constexpr int kLargeSampleCount = 500'000;

/// A generated record in one COMTRADE form, in memory and on disk.
class CWorkload {
public:
    struct Shape {
        int analogChannels = 16;
        int binaryChannels = 32;
        int samples = kLargeSampleCount;
        bool ascii = false;
    };

    explicit CWorkload(const Shape& shape);

    const SampleRecord& Record() const { return m_record; }
    const ComtradeFiles& Files() const { return m_files; }
    /// Of the files, without their extensions.
    std::string Path() const { return m_folder / "record"; }

private:
    SampleRecord m_record;
    ComtradeFiles m_files;
    TempFolder m_folder;
};
