#pragma once

#include <string>
#include <string_view>

#include "platform/base/Color.h"
#include "record/Export.h"

/// The table of standard fault-recorder channels, shared by the whole process. Their ids are signal numbers.
class RECORD_API CVDEWData {
public:
    struct CVDEWEntry {
        int id = 0;
        std::string name;
        std::string alternativeName;
        std::string unit;
        Color color = kBlack;
        double defaultAngle = 0;  ///< Degrees
        double defaultValue = 0;  ///< Secondary units
        double primary = 1;
        double secondary = 1;
        int tripleId = -1;  ///< The three-phase set that the channel belongs to.
        int aliasId = -1;
        int groupId = -1;
        bool effective = false;
    };

    /// Fills an empty table from "stw.xml" beside the host module (the plug-in or the control), or with the built-in
    /// rows when there is no such module or document.
    static void InitializeVDEWData(std::string_view hostModulePath = {});
    /// Empties the table, so that it can be filled again.
    static void Clear();

    static int GetNumEntries();
    /// The entries ascend by id. The index must exist.
    static const CVDEWEntry& GetEntry(int index);

    /// Searches the names, not the alternative ones. Without a match `id` is left alone.
    static bool GetChannelID(std::string_view name, int& id);
    /// -1 without a match.
    static int GetChannelID(std::string_view name);

    // An unknown id has empty texts, the ratings 1000 and 1, the default value 1 and otherwise an entry's defaults.

    /// The other of the two names stands in for an empty one.
    static std::string GetChannelName(int id, bool alternative);
    static std::string GetChannelUnit(int id);
    static Color GetChannelColor(int id);
    /// The letter ("U") or the name ("Spannung") of the unit's quantity.
    static std::string GetChannelAxisName(int id, bool letter);
    static double GetChannelPrimary(int id);
    static double GetChannelSecondary(int id);
    static double GetChannelDefaultValue(int id);
    static double GetChannelDefaultAngle(int id);
    static int GetChannelTripleID(int id);
    static int GetChannelAliasID(int id);
    static int GetChannelGroupID(int id);
    static bool GetChannelEffective(int id);
};
