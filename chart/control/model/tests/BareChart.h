/*
 * Gives tests a chart's content and settings, with itself as the owner of the diagrams, so that
 * storing, layout and selection run without a window. Store and Load pass both members through the
 * same Serialize call, and the archive's constructor decides the direction.
 */
#pragma once

#include <string>
#include <vector>

#include "chart/control/model/ChartLayout.h"
#include "chart/diagram/tests/FakeDevice.h"
#include "chart/diagram/tests/FakeDiagramOwner.h"

/// A control without a window.
class CBareChart : public CFakeDiagramOwner {
public:
    explicit CBareChart(int diagramCount = 0) { content.SetDiagramCount(diagramCount); }

    std::span<const Owned<CQZDiagram>> GetDiagrams() const override { return content.Diagrams(); }

    std::vector<std::uint8_t> Store() {
        CArchive archive;
        content.Serialize(archive, settings);
        return archive.Stored();
    }
    void Load(Bytes bytes) {
        CArchive archive(bytes);
        content.Serialize(archive, settings);
    }
    // The area is 1000 wide and 400 high with y pointing up. The result is the height of the
    // stack, which can exceed 400.
    int LayOut(StackOptions options = {}) {
        return LayOutStack(*this, content, settings, CFakeDevice(), {0, 0, 1000, -400}, options);
    }
    /// A character for each diagram: '-', 'D' when it is selected, or the index of its last selected signal.
    std::string Selection() const {
        std::string text;
        for (const auto& diagram : content.Diagrams()) {
            text += diagram->Selection().IsSelected() ? 'D' : '-';
            for (int signal = 0; signal < diagram->GetNumSignals(); ++signal) {
                // Overwrites the character of the diagram, so a signal hides a 'D'. One digit
                // holds indexes up to 9.
                if (diagram->Selection().IsSignalSelected(signal))
                    text.back() = static_cast<char>('0' + signal);
            }
        }
        return text;
    }

    ChartSettings settings;
    CChartContent content{*this};
};
