/*
 * Builds report file paths inside a folder from a prefix and a minute-level local time stamp. It
 * then looks for the first copy number whose path a caller-supplied test reports as free.
 * UniqueReportPath supplies file existence as that test.
 */
#include "app/reports/ReportFileName.h"

#include <cstdio>
#include <filesystem>

std::string ReportFileName(const std::string& folder, std::string_view prefix, const std::tm& local, int copy)
{
    char stamp[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets; every field is zero-padded to
    // a fixed width.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    std::string name = std::string(prefix) + stamp;
    if (copy > 1) name += "-" + std::to_string(copy);
    return (std::filesystem::path(folder) / (name + ".docx")).string();
}

std::string UniqueReportFileName(const std::string& folder, std::string_view prefix, const std::tm& local,
                                 const std::function<bool(const std::string&)>& taken)
{
    // Copies 1 to 9999 are tried in order; when all are taken, copy 10000 is returned without
    // being tested.
    for (int copy = 1; copy < 10000; ++copy) {
        std::string name = ReportFileName(folder, prefix, local, copy);
        if (!taken(name)) return name;
    }
    return ReportFileName(folder, prefix, local, 10000);
}

std::string UniqueReportPath(const std::string& folder, std::string_view prefix, const std::tm& local)
{
    return UniqueReportFileName(folder, prefix, local, [](const std::string& name) {
        // The non-throwing overload returns false on an error, so a path whose status cannot be
        // read counts as free.
        std::error_code ec;
        return std::filesystem::exists(name, ec);
    });
}
