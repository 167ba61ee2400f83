#pragma once

// The groups of the table. Each measures and prints its rows.

#include <string>

void PrintFileRows();
void PrintViewerRows();
void PrintMemoryRows();

/// A peak is the whole process's, so the program starts itself with this option and a record's path for each trial.
constexpr char kPeakMemoryOption[] = "--peak-memory";
/// The job of that process: shows the record, and gives the largest working set so far, in kilobytes.
int ShowForPeakMemory(const std::string& path);
