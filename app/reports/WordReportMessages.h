#pragma once
// The translated messages of a Word report that could not be made.
#include <string>

#include "app/reports/WordReport.h"

std::string TemplateFailureText(const std::string& templatePath);
std::string SaveFailureText(const std::string& documentPath);
