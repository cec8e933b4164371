#pragma once
// The three current data files (0 standards, 1 samples, 2 database): their
// defaults in the data folder, set-up at start and the user's choice of file.
#include <string>

#include "app/shell/SettingsTable.h"

struct DataKind {
    SettingKey fileKey;
    SettingKey flagKey;
    const char* defaultName;
};

const DataKind& DataKindOf(int kind);
std::string DefaultDataPath(int kind);

// Start-up: removes the leftovers of rewrites killed midway from the data
// folder, fills empty file keys with the defaults, creates a missing default
// file for every kind not yet set up (storing its path and flag), then loads
// the three lists.
void SetUpDataFiles();
// Creates the file when missing and makes it the kind's current file.
void UseDataFile(int kind, const std::string& path);
// Loads the kind's list from its current file.
void ReloadDataList(int kind);
