/*
 * Reads a saved .docx back so tests can inspect what a report wrote. The constructor keeps every
 * package part as a name and bytes pair and parses word/document.xml into doc_. Ok() tells whether
 * that parse succeeded, and the table, row, cell and paragraph accessors assume it did. Those
 * accessors take 1-based indices and walk down from the body on every call. TempFolder gives each
 * test a private folder, and ConvertToPdfText uses such a folder to run LibreOffice and pdftotext
 * through the shell.
 */
#include "DocxProbe.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/reports/OoxmlPackage.h"

using tinyxml2::XMLElement;

namespace {
// Gives only the direct children with that name, in document order. A null parent gives an empty
// list, so a lookup that found nothing can be passed straight in: a table without w:tblGrid simply
// counts 0 columns.
std::vector<XMLElement*> Kids(XMLElement* parent, const char* name)
{
    std::vector<XMLElement*> out;
    for (XMLElement* e = parent ? parent->FirstChildElement(name) : nullptr; e; e = e->NextSiblingElement(name))
        out.push_back(e);
    return out;
}

// Walks depth-first in pre-order below root, without root itself, so matches come in document
// order with an outer element before those nested in it.
void Collect(XMLElement* root, const char* name, std::vector<XMLElement*>& out)
{
    for (XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::string(e->Name()) == name) out.push_back(e);
        Collect(e, name, out);
    }
}

// Returns the shell's status; callers treat anything but 0 as failure.
int Run(const std::string& command) { return std::system(command.c_str()); }

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

DocxProbe::DocxProbe(const std::string& path)
{
    // When the package cannot be read, ok_ stays false and parts_ stays empty.
    const auto parts = ReadOoxmlPackage(path);
    if (!parts) return;
    for (const auto& p : *parts) parts_.push_back(p);
    // Part gives an empty string for a missing part, so a package without word/document.xml fails
    // to parse and leaves ok_ false.
    const std::string main = Part("word/document.xml");
    ok_ = doc_.Parse(main.data(), main.size()) == tinyxml2::XML_SUCCESS;
}

// Linear search in which the first part with that name wins; an absent part and an empty part both
// give an empty string.
std::string DocxProbe::Part(const std::string& name) const
{
    for (const auto& [n, bytes] : parts_)
        if (n == name) return bytes;
    return {};
}

// Only tables directly in w:body are counted, so a table nested in a cell is not one of them.
std::vector<XMLElement*> DocxProbe::Tables() { return Kids(doc_.RootElement()->FirstChildElement("w:body"), "w:tbl"); }
// table and row are 1-based; at() throws std::out_of_range when either is past the end.
std::vector<XMLElement*> DocxProbe::Rows(int table) { return Kids(Tables().at(table - 1), "w:tr"); }
std::vector<XMLElement*> DocxProbe::Cells(int table, int row) { return Kids(Rows(table).at(row - 1), "w:tc"); }
std::vector<XMLElement*> DocxProbe::BodyParagraphs()
{
    return Kids(doc_.RootElement()->FirstChildElement("w:body"), "w:p");
}

int DocxProbe::GridColumns(int table)
{
    return static_cast<int>(Kids(Tables().at(table - 1)->FirstChildElement("w:tblGrid"), "w:gridCol").size());
}

// Collect skips the element itself, so passing a w:t gives "". A w:t with no text node adds
// nothing.
std::string DocxProbe::Text(XMLElement* element)
{
    std::vector<XMLElement*> found;
    Collect(element, "w:t", found);
    std::string text;
    for (XMLElement* t : found) text += t->GetText() ? t->GetText() : "";
    return text;
}

// Grid columns the cell covers; 1 when w:tcPr or w:gridSpan is missing or w:val cannot be read.
int DocxProbe::Span(XMLElement* cell)
{
    XMLElement* pr = cell->FirstChildElement("w:tcPr");
    XMLElement* span = pr ? pr->FirstChildElement("w:gridSpan") : nullptr;
    return span ? span->IntAttribute("w:val", 1) : 1;
}

// For a cell, only its first direct w:p is looked at. Returns "" when there is no w:jc or it has
// no value.
std::string DocxProbe::Align(XMLElement* element)
{
    XMLElement* p = std::string(element->Name()) == "w:p" ? element : element->FirstChildElement("w:p");
    XMLElement* pPr = p ? p->FirstChildElement("w:pPr") : nullptr;
    XMLElement* jc = pPr ? pPr->FirstChildElement("w:jc") : nullptr;
    return jc && jc->Attribute("w:val") ? jc->Attribute("w:val") : "";
}

// Only the presence of w:vMerge is checked, so both the cell that starts a merge and the cells
// that continue it answer true.
bool DocxProbe::VMerged(XMLElement* cell)
{
    XMLElement* pr = cell->FirstChildElement("w:tcPr");
    return pr && pr->FirstChildElement("w:vMerge");
}

std::string DocxProbe::CellText(int table, int row, int column) { return Text(Cells(table, row).at(column - 1)); }

// Counts wp:anchor anywhere in the main part, however deeply nested.
int DocxProbe::Anchors()
{
    std::vector<XMLElement*> found;
    Collect(doc_.RootElement(), "wp:anchor", found);
    return static_cast<int>(found.size());
}

TempFolder::TempFolder()
{
    // mkdtemp rewrites the XXXXXX in place, hence a writable array rather than a literal.
    char pattern[] = "/tmp/tavella-word-XXXXXX";
    path_ = std::string(mkdtemp(pattern)) + "/";
}

TempFolder::~TempFolder()
{
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ConvertToPdfText(const std::string& docx, const std::string& outFolder, std::string& error)
{
    // A LibreOffice user profile inside outFolder, with HOME also pointed there, so the conversion
    // does not use the user's own profile.
    const std::string profile = "file://" + outFolder + "lo-profile";
    const std::string log = outFolder + "soffice.log";
    // The whole run is cut off after 300 seconds, and stdout and stderr both go to the log that is
    // quoted in error on failure.
    const std::string convert = "HOME=" + outFolder + " timeout 300 soffice -env:UserInstallation=" + profile +
                                " --headless --norestore --convert-to pdf --outdir " + outFolder + " " + docx +
                                " >" + log + " 2>&1";
    if (Run(convert) != 0) {
        error = "soffice failed: " + Slurp(log);
        return {};
    }
    // soffice names the PDF after the document's stem in --outdir: /x/SCFX.docx becomes outFolder
    // + "SCFX.pdf".
    const std::string pdf = outFolder + std::filesystem::path(docx).stem().string() + ".pdf";
    if (!std::filesystem::exists(pdf)) {
        error = "no PDF: " + Slurp(log);
        return {};
    }
    const std::string text = outFolder + "text.txt";
    if (Run("pdftotext -layout " + pdf + " " + text) != 0) {
        error = "pdftotext failed";
        return {};
    }
    return Slurp(text);
}
