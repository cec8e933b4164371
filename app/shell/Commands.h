#pragma once
// Command ids of the main window and what the menu, toolbar and accelerators
// hold. Menu and tool-tip texts are stored in English and translated in scope
// "Menu" when shown.
#include <span>
#include <vector>

namespace cmd {
enum : int {
    SpecifyStandardFile = 32784,
    SpecifySampleFile = 32785,
    SpecifyDatabaseFile = 32786,
    PrintSetup = 57606,
    Exit = 57665,
    MeasurementParameters = 57637,
    ChromaticParameters = 32771,
    ColorDiffGrading = 32772,
    UserProfile = 57643,
    LanguageSetting = 32797,
    UsbConnect = 32798,
    UsbSelectDevice = 32799,
    BleConnect = 32800,
    BleSelectDevice = 32801,
    InstrumentStatus = 57634,
    Disconnect = 32802,
    BlackCalibration = 59392,
    WhiteCalibration = 59393,
    StandardMeasurement = 32773,
    SampleMeasurement = 32774,
    ColorDiffAnalysis = 32775,
    CumulativeAnalysis = 32776,
    OpacityMeasurement = 32795,
    ChromaticityIndex = 32777,
    WhitenessIndex = 32787,
    YellownessIndex = 32788,
    FastnessIndex = 32789,
    ExportChromaticity = 32778,
    ExportColorDiff = 32779,
    ManageInstrumentRecord = 32796,
    DownloadStandard = 32782,
    DeleteStandardRecord = 32791,
    DeleteSampleRecord = 32793,
    RenameStandardRecord = 32794,
    RetrieveDatabase = 160,
    UserManual = 57669,
    About = 57664,
    // Without a menu entry.
    UploadSampleData = 32781,
    UploadRecords = 32780,
    RetrieveDatabaseTool = 32783,
    CommunicationParameters = 57635,
    FileNew = 57600,
    Nothing = 1003,
    FileOpen = 57601,
    FileSave = 57603,
    FilePrint = 57607,
    NextPane = 57680,
    PreviousPane = 57681,
};
}  // namespace cmd

struct CommandText {
    int id;
    const char* toolTip;  // shown on the toolbar
    const char* prompt;   // shown in the status bar
};

// One menu item: a command (id > 0), a separator (id 0) or a popup (id -1, with items).
struct MenuItem {
    int id;
    const char* text;
    std::vector<MenuItem> items;
};

const std::vector<MenuItem>& MainMenu();
std::span<const CommandText> CommandTexts();
const CommandText* FindCommandText(int id);
// Toolbar buttons in order; 0 is a separator.
std::span<const int> ToolbarButtons();

struct Accelerator {
    const char* keys;  // in QKeySequence portable form
    int id;
};
std::span<const Accelerator> Accelerators();
