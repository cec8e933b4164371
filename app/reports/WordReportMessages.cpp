/*
 * Builds the translated texts for a report template that cannot be read or a report that cannot be
 * saved, each naming the path.
 */
#include "app/reports/WordReportMessages.h"

#include "app/i18n/TrFormat.h"

std::string TemplateFailureText(const std::string& templatePath)
{
    return i18n::trf("The report template %s is missing or cannot be read.", templatePath.c_str());
}

std::string SaveFailureText(const std::string& documentPath)
{
    return i18n::trf("The report could not be saved as %s.", documentPath.c_str());
}
