#pragma once
// Names of the report documents in the data folder: "<prefix>YYYYMMDD-HHMM.docx",
// and "-2", "-3", … for further reports of the same minute.
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

// copy 1 is the plain name, copy k > 1 ends in "-k" before ".docx".
std::string ReportFileName(const std::string& folder, std::string_view prefix, const std::tm& local, int copy);
// The first name for which taken() is false.
std::string UniqueReportFileName(const std::string& folder, std::string_view prefix, const std::tm& local,
                                 const std::function<bool(const std::string&)>& taken);
// The same, with the file system deciding what is taken.
std::string UniqueReportPath(const std::string& folder, std::string_view prefix, const std::tm& local);
