#pragma once
// CSV export of records for spreadsheets: code page 936 text with LF line ends,
// always appended to the target file. A header row names the chosen columns,
// then one row per record ("%10s," name, "%.3f," values); in colour difference
// mode the standard's row comes first and every other row also carries its
// differences from it. Numbers always use '.' whatever the user's locale, and
// every check is made before the file is touched: a refused or failed export
// leaves the file as it was.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "colour/ColourSettings.h"
#include "records/FileNode.h"

namespace records {

inline constexpr std::string_view kCsvExportedMessage = "Export success";
inline constexpr std::string_view kCsvOpenFailedMessage = "Fail to open csv file .";
inline constexpr std::string_view kCsvWriteFailedMessage = "Fail to write csv file .";
inline constexpr std::string_view kCsvNoColumnMessage = "Please correct choose the index";
inline constexpr std::string_view kCsvNoStandardMessage = "Please choose the correct standard record";
inline constexpr std::string_view kCsvNoRecordMessage = "Please choose the correct sample record";

// The columns in export order; a code is the position in this table.
enum CsvColumn : int {
    kCsvL, kCsvA, kCsvB, kCsvC, kCsvH,
    kCsvHunterL, kCsvHunterA, kCsvHunterB,
    kCsvWhitenessHunter, kCsvWhitenessIso, kCsvYellowness,
    kCsvX, kCsvY, kCsvZ,
    kCsvDeltaL, kCsvDeltaA, kCsvDeltaB, kCsvDeltaC, kCsvDeltaH, kCsvDeltaE,
    kCsvNote, kCsvConditions, kCsvTestTime,
    kCsvColumnCount
};

// Header name of a column (UTF-8; "△L*" ... for the differences).
std::string_view CsvColumnName(int code);

enum class CsvMode { kChromaticity = 0, kColourDifference = 1 };

struct CsvExportJob {
    CsvMode mode = CsvMode::kChromaticity;
    // The user's choice; the differences follow the mode and "Note" is always on.
    std::array<bool, kCsvColumnCount> chosen{};
    // The ticked records in list order (samples in colour difference mode).
    std::vector<T_FILE_NODE> records;
    // The chosen standard (colour difference mode); null when none was found.
    const T_FILE_NODE* standard = nullptr;
};

enum class CsvResult { kExported, kNoColumn, kNoStandard, kNoRecord, kOpenFailed, kWriteFailed };
// The English message of a result ("Export success" ...).
std::string_view CsvResultMessage(CsvResult result);

// English text -> its translation (UTF-8); the identity when empty.
using CsvTranslate = std::function<std::string(std::string_view)>;

// The columns the export writes: the choice with the mode's rules applied.
std::array<bool, kCsvColumnCount> EnabledCsvColumns(const CsvExportJob& job);
// The checks of an export, in the order their messages come.
CsvResult CheckCsvExport(const CsvExportJob& job);
// The bytes an export appends (header and rows, code page 936).
std::string CsvText(const CsvExportJob& job, const colour::ColourSettings& settings,
                    const CsvTranslate& translate = {});
// Checks, then appends the text to path (created when missing). A failed write
// takes the file back to its old length.
CsvResult AppendCsv(const std::string& path, const CsvExportJob& job, const colour::ColourSettings& settings,
                    const CsvTranslate& translate = {});

}  // namespace records
