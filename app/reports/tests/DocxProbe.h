#pragma once
// Reading a saved .docx back for the tests: its main part as XML, tables,
// cells and texts, and its conversion to PDF text by LibreOffice.
#include <memory>
#include <string>
#include <vector>

#include <tinyxml2.h>

class DocxProbe {
public:
    explicit DocxProbe(const std::string& path);
    bool Ok() const { return ok_; }
    std::string Part(const std::string& name) const;

    std::vector<tinyxml2::XMLElement*> Tables();
    std::vector<tinyxml2::XMLElement*> Rows(int table);
    std::vector<tinyxml2::XMLElement*> Cells(int table, int row);
    std::vector<tinyxml2::XMLElement*> BodyParagraphs();
    int GridColumns(int table);
    static std::string Text(tinyxml2::XMLElement* element);
    static int Span(tinyxml2::XMLElement* cell);
    static std::string Align(tinyxml2::XMLElement* paragraphOrCell);
    static bool VMerged(tinyxml2::XMLElement* cell);
    std::string CellText(int table, int row, int column);
    int Anchors();

private:
    bool ok_ = false;
    std::vector<std::pair<std::string, std::string>> parts_;
    tinyxml2::XMLDocument doc_;
};

// A fresh temporary folder, removed afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return path_; }  // ends with '/'

private:
    std::string path_;
};

// Converts a document to PDF with LibreOffice in a private profile and returns
// the PDF's text (pdftotext); empty with a reason in error on failure.
std::string ConvertToPdfText(const std::string& docx, const std::string& outFolder, std::string& error);
