#pragma once
// Reading a printed PDF back for the tests: its text (pdftotext), its page
// count, and pictures of its pages when TAVELLA_KEEP_REPORTS names a folder.
#include <string>

std::string PdfText(const std::string& pdf, bool layout = false);
int PdfPages(const std::string& pdf);
// pdftoppm pictures of the pages into $TAVELLA_KEEP_REPORTS, named after stem.
void KeepPictures(const std::string& pdf, const std::string& stem);
// Text without blanks and line breaks: pdftotext spaces out mixed scripts.
std::string Squeezed(std::string text);
bool Holds(const std::string& text, const std::string& expected);
