/*
 * Runs the poppler tools pdftotext, pdfinfo and pdftoppm through popen and reads their standard
 * output. Tests then match expected strings with Holds, which drops blanks and line breaks on both
 * sides, so layout spacing does not matter.
 */
#include "PdfText.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::string Run(const std::string& command)
{
    std::string out;
    // pclose is the deleter, so the pipe is closed on every return.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    // When popen fails, the result is an empty string.
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
    return out;
}

}  // namespace

// Compatibility forms folded: CJK fonts map some glyphs to radicals (⾊ for 色)
// and Latin fonts to ligatures (ﬀ).
std::string PdfText(const std::string& pdf, bool layout)
{
    // "-" sends the text to stdout and stderr is dropped. NFKC then folds compatibility forms.
    const std::string text = Run("pdftotext " + std::string(layout ? "-layout " : "") + "'" + pdf + "' - 2>/dev/null");
    return QString::fromStdString(text).normalized(QString::NormalizationForm_KC).toStdString();
}

int PdfPages(const std::string& pdf)
{
    const std::string info = Run("pdfinfo '" + pdf + "' 2>/dev/null");
    const auto at = info.find("Pages:");
    // Reads the number after "Pages:", with atoi skipping the blanks; gives 0 when the label is
    // absent, as for an unreadable file.
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

void KeepPictures(const std::string& pdf, const std::string& stem)
{
    if (const char* keep = std::getenv("TAVELLA_KEEP_REPORTS"))
        Run("pdftoppm -r 70 -png '" + pdf + "' '" + std::string(keep) + "/" + stem + "'");
}

std::string Squeezed(std::string text)
{
    // Removes only spaces, newlines and form feeds; tabs and other characters stay.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
    return text;
}

bool Holds(const std::string& text, const std::string& expected)
{
    // Both sides are squeezed, so "Result Fail" also matches the printed "ResultFail".
    return Squeezed(text).find(Squeezed(expected)) != std::string::npos;
}
