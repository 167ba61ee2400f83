#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "chart/diagram/QZDiagram.h"

/// What an analog channel measures. The code is written as its circuit component.
enum class PhysicalCode {
    None = 0,
    IL1 = 1,
    IL2 = 2,
    IL3 = 3,
    IE = 4,
    UL1E = 5,
    UL2E = 6,
    UL3E = 7,
    Uen = 8,
    Iep = 64,
    UL12 = 105,
    UL23 = 106,
    UL31 = 107,
};

struct PHYSICAL {
    PhysicalCode code = PhysicalCode::None;
    double secondary = 1;  ///< The nominal values.
    double primary = 1;
    bool isPrimary = false;  ///< Whether the signal holds primary values.

    bool operator==(const PHYSICAL&) const = default;
};

/// A signal on offer for the export. The host may delete the signal meanwhile.
struct ExportChannel {
    std::shared_ptr<CQZSignal> signal;
    PHYSICAL physical;
};

/// Guesses the meaning and the nominal values of an analog signal from its name.
PHYSICAL ClassifySignal(std::string_view name);

/// The enabled and named curves and binary signals, diagram by diagram.
std::vector<ExportChannel> OfferChannels(std::span<const Owned<CQZDiagram>> diagrams);

/// Gives the curves whose name begins with "I" the unit "A", unless theirs is the ampere with a prefix.
void AssumeCurrentUnits(std::span<const ExportChannel> channels);
