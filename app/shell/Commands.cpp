/*
 * Defines the fixed command tables used by the shell. These are the main menu tree, each command's
 * title and tip, the toolbar's button order and the keyboard shortcuts. All tables are static, so
 * the references and spans handed out stay valid until exit. Lookups by id scan the text table in
 * order.
 */
#include "app/shell/Commands.h"

#include <array>

namespace {

// A plain item has no children.
MenuItem Item(int id, const char* text) { return {id, text, {}}; }
// A separator is id 0 with empty text.
MenuItem Separator() { return {0, "", {}}; }
// A popup is id -1 and carries its children.
MenuItem Popup(const char* text, std::vector<MenuItem> items) { return {-1, text, std::move(items)}; }

// The array size must equal the entry count, which is 41. Too many entries will not compile, and
// too few would leave value-initialised entries at the end. UploadSampleData and UploadRecords
// share the same texts, as do RetrieveDatabase and RetrieveDatabaseTool.
constexpr std::array<CommandText, 41> kTexts = {{
    {cmd::SpecifyStandardFile, "Specify Standard File Name", "Choose the file that holds the standard records"},
    {cmd::SpecifySampleFile, "Specify Sample File Name", "Choose the file that holds the sample records"},
    {cmd::SpecifyDatabaseFile, "Specify Database File Name", "Choose the file that holds the database records"},
    {cmd::PrintSetup, "Print Setting", "Change the printer and printing options"},
    {cmd::Exit, "Exit", "Quit the application"},
    {cmd::MeasurementParameters, "Measurement Parameters", "Set the illuminant, aperture and specular mode"},
    {cmd::ChromaticParameters, "Color Space, Color Diff Formula and Tolerance Setting",
     "Set the color space, the color difference formula and the tolerance"},
    {cmd::ColorDiffGrading, "Color Diff Grading Setting", "Set the limits of the color difference grades"},
    {cmd::UserProfile, "User Profile Setting", "Set the company name and address printed on reports"},
    {cmd::LanguageSetting, "Language Setting", "Choose the language of the user interface"},
    {cmd::UsbConnect, "USB Connect", "Connect the instrument over USB"},
    {cmd::UsbSelectDevice, "Select USB Device", "Choose the USB instrument to connect"},
    {cmd::BleConnect, "Bluetooth Connect", "Connect the instrument over Bluetooth"},
    {cmd::BleSelectDevice, "Select Bluetooth Device", "Choose the Bluetooth instrument to connect"},
    {cmd::InstrumentStatus, "Instrument Status", "Show the status of the instrument"},
    {cmd::Disconnect, "Disconnect", "Disconnect the instrument"},
    {cmd::BlackCalibration, "Black Calibration", "Calibrate the instrument on black"},
    {cmd::WhiteCalibration, "White Calibration", "Calibrate the instrument on white"},
    {cmd::StandardMeasurement, "Standard Measurement", "Measure a standard"},
    {cmd::SampleMeasurement, "Sample Measurement", "Measure a sample"},
    {cmd::ColorDiffAnalysis, "Color Diff Measurement and Analysis",
     "Measure samples and analyse their color difference from a standard"},
    {cmd::CumulativeAnalysis, "Color Diff Cumulative Analysis",
     "Analyse the color differences of several samples together"},
    {cmd::OpacityMeasurement, "Opacity Measurement", "Measure the opacity of a sample"},
    {cmd::ChromaticityIndex, "Chromaticity Index", "Show the chromaticity indices of a record"},
    {cmd::WhitenessIndex, "Whiteness Index", "Compute the whiteness index"},
    {cmd::YellownessIndex, "Yellowness Index", "Compute the yellowness index"},
    {cmd::FastnessIndex, "Fastness Index", "Compute the fastness grade"},
    {cmd::ExportChromaticity, "Export Chromaticity Data", "Export chromaticity data to a CSV file"},
    {cmd::ExportColorDiff, "Export Color Diff Data", "Export color difference data to a CSV file"},
    {cmd::ManageInstrumentRecord, "Manage Instrument Record",
     "Upload or delete the records stored in the instrument"},
    {cmd::DownloadStandard, "Download Standard Data to the Instrument", "Write a standard into the instrument"},
    {cmd::DeleteStandardRecord, "Delete Standard Record on PC", "Delete standard records from the PC"},
    {cmd::DeleteSampleRecord, "Delete Sample Record on PC", "Delete sample records from the PC"},
    {cmd::RenameStandardRecord, "Rename Standard Record on PC", "Rename a standard record on the PC"},
    {cmd::RetrieveDatabase, "Retrieve Database", "Search the database records"},
    {cmd::UserManual, "User Manual", "Open the user manual"},
    {cmd::About, "About Tavella", "Show the program version"},
    {cmd::UploadSampleData, "Upload Sample Data to the PC", "Upload the records stored in the instrument to the PC"},
    {cmd::UploadRecords, "Upload Sample Data to the PC", "Upload the records stored in the instrument to the PC"},
    {cmd::RetrieveDatabaseTool, "Retrieve Database", "Search the database records"},
    {cmd::CommunicationParameters, "Communication Parameters", "Set the communication parameters"},
}};

// A 0 marks a separator between button groups. The 15 entries are 11 commands and 4 separators.
constexpr std::array<int, 15> kToolbar = {
    cmd::SpecifyStandardFile, cmd::SpecifySampleFile, cmd::SpecifyDatabaseFile, 0,
    cmd::InstrumentStatus, cmd::MeasurementParameters, 0,
    cmd::BlackCalibration, 0,
    cmd::WhiteCalibration, cmd::ColorDiffAnalysis, cmd::ChromaticityIndex, cmd::RetrieveDatabaseTool,
    cmd::UploadSampleData, cmd::DownloadStandard,
};

// Some commands have two shortcuts, such as Ctrl+C and Ctrl+Ins for InstrumentStatus. FileNew,
// FileOpen, FilePrint, FileSave, NextPane and PreviousPane have no entry in kTexts, so
// FindCommandText returns null for them.
constexpr std::array<Accelerator, 15> kAccelerators = {{
    {"Ctrl+C", cmd::InstrumentStatus},       {"Ctrl+Ins", cmd::InstrumentStatus},
    {"Ctrl+N", cmd::FileNew},                {"Ctrl+O", cmd::FileOpen},
    {"Ctrl+P", cmd::FilePrint},              {"Ctrl+S", cmd::FileSave},
    {"Ctrl+V", cmd::MeasurementParameters},  {"Shift+Ins", cmd::MeasurementParameters},
    {"Alt+Backspace", cmd::UserProfile},     {"Ctrl+Z", cmd::UserProfile},
    {"Shift+Del", cmd::CommunicationParameters}, {"Ctrl+X", cmd::CommunicationParameters},
    {"F1", cmd::UserManual},                 {"F6", cmd::NextPane},
    {"Shift+F6", cmd::PreviousPane},
}};

}  // namespace

const std::vector<MenuItem>& MainMenu()
{
    // Built once on first call. Some labels differ from the kTexts titles, such as "Print
    // Setting..." and the plain "Connect" under USB and Bluetooth.
    static const std::vector<MenuItem> menu = {
        Popup("File[&F]", {Item(cmd::SpecifyStandardFile, "Specify Standard File Name"),
                           Item(cmd::SpecifySampleFile, "Specify Sample File Name"),
                           Item(cmd::SpecifyDatabaseFile, "Specify Database File Name"), Separator(),
                           Item(cmd::PrintSetup, "Print Setting..."), Separator(),
                           Item(cmd::Exit, "Exit")}),
        Popup("Setting[&S]", {Item(cmd::MeasurementParameters, "Measurement Parameters"),
                              Item(cmd::ChromaticParameters, "Color Space, Color Diff Formula and Tolerance Setting"),
                              Item(cmd::ColorDiffGrading, "Color Diff Grading Setting"),
                              Item(cmd::UserProfile, "User Profile Setting"),
                              Item(cmd::LanguageSetting, "Language Setting...")}),
        Popup("Connect[&N]", {Popup("USB", {Item(cmd::UsbConnect, "Connect"),
                                            Item(cmd::UsbSelectDevice, "Select Device")}),
                              Popup("Bluetooth", {Item(cmd::BleConnect, "Connect"),
                                                  Item(cmd::BleSelectDevice, "Select Device")}),
                              Separator(), Item(cmd::InstrumentStatus, "Instrument Status"),
                              Item(cmd::Disconnect, "Disconnect")}),
        Popup("Measurement[&M]", {Item(cmd::BlackCalibration, "Black Calibration"),
                                  Item(cmd::WhiteCalibration, "White Calibration"),
                                  Item(cmd::StandardMeasurement, "Standard Measurement"),
                                  Item(cmd::SampleMeasurement, "Sample Measurement"),
                                  Item(cmd::ColorDiffAnalysis, "Color Diff Measurement and Analysis"),
                                  Item(cmd::CumulativeAnalysis, "Color Diff Cumulative Analysis"),
                                  Item(cmd::OpacityMeasurement, "Opacity Measurement")}),
        Popup("Other Parameters[&C]", {Item(cmd::ChromaticityIndex, "Chromaticity Index"),
                                       Item(cmd::WhitenessIndex, "Whiteness Index"),
                                       Item(cmd::YellownessIndex, "Yellowness Index"),
                                       Item(cmd::FastnessIndex, "Fastness Index")}),
        Popup("Data[&D]", {Item(cmd::ExportChromaticity, "Export Chromaticity Data"),
                           Item(cmd::ExportColorDiff, "Export Color Diff Data"),
                           Item(cmd::ManageInstrumentRecord, "Manage Instrument Record"),
                           Item(cmd::DownloadStandard, "Download Standard Data to the Instrument"),
                           Item(cmd::DeleteStandardRecord, "Delete Standard Record on PC"),
                           Item(cmd::DeleteSampleRecord, "Delete Sample Record on PC"),
                           Item(cmd::RenameStandardRecord, "Rename Standard Record on PC")}),
        Popup("Database[B]", {Item(cmd::RetrieveDatabase, "Retrieve Database")}),
        Popup("Help[&H]", {Item(cmd::UserManual, "User Manual"), Item(cmd::About, "About Tavella...")}),
    };
    return menu;
}

// A view over the static table, valid for the whole run.
std::span<const CommandText> CommandTexts() { return kTexts; }

const CommandText* FindCommandText(int id)
{
    // Returns the first entry with the id. That matters only if an id were listed twice.
    for (const auto& t : kTexts)
        if (t.id == id) return &t;
    // Null for any id not in kTexts.
    return nullptr;
}

// Separators appear as 0 entries, and callers must skip them.
std::span<const int> ToolbarButtons() { return kToolbar; }

// The pairs are in table order, so a command with two shortcuts appears twice.
std::span<const Accelerator> Accelerators() { return kAccelerators; }
