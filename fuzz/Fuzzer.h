#pragma once

#include <string>
#include <string_view>
#include <vector>

// Each file in targets/ defines these two functions. LibFuzzer.cpp makes a fuzzer of it, and Replay.cpp a test.

/// Hands the input to the reader and uses whatever it loads. False when the reader refuses it.
bool Fuzz(std::string_view input);
/// A few small inputs that load.
std::vector<std::string> MakeSeeds();
