/*
 * Fills a word-processor template package and saves it as a document. Open reads every part,
 * changes the main part's content type from template to document, and parses the main part with
 * tinyxml2. It keeps the parts map, the main part's name and the parsed tree in Impl, and every
 * later call edits that tree. Tables and paragraphs are counted from 1 among the body's children,
 * and shapes among the wp:anchor elements in document order. SaveAs returns false until an Open
 * has succeeded.
 */
#include "app/reports/WordReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <tinyxml2.h>

#include "app/reports/OoxmlPackage.h"
#include "app/reports/WordTable.h"
#include "app/reports/WordXml.h"

using namespace wordxml;
using tinyxml2::XMLNode;

namespace {
constexpr std::string_view kTemplateType = "wordprocessingml.template.main+xml";
constexpr std::string_view kDocumentType = "wordprocessingml.document.main+xml";
// OOXML measures drawings in EMU, 12700 per point, so a 4-point mark is 50800 EMU.
constexpr double kEmuPerPoint = 12700;

// Namespaces the marks need, added to the main part when a template lacks them.
const std::pair<const char*, const char*> kDrawingNamespaces[] = {
    {"xmlns:wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
    {"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
    {"xmlns:wps", "http://schemas.microsoft.com/office/word/2010/wordprocessingShape"},
};

// Changes the first template content type in place to the document type, so the saved
// [Content_Types].xml declares a document. It then reads the PartName of the element holding that
// type, scanning from the '<' before the type to PartName=" (10 characters). "/word/document.xml"
// becomes "word/document.xml", the form the parts map uses as its key.
std::string MainPartName(std::string& contentTypes)
{
    if (const auto at = contentTypes.find(kTemplateType); at != std::string::npos)
        contentTypes.replace(at, kTemplateType.size(), kDocumentType);
    const auto type = contentTypes.find(kDocumentType);
    if (type == std::string::npos) return {};
    const auto open = contentTypes.rfind('<', type);
    const auto name = contentTypes.find("PartName=\"", open);
    if (name == std::string::npos) return {};
    const auto end = contentTypes.find('"', name + 10);
    std::string part = contentTypes.substr(name + 10, end - name - 10);
    return part.starts_with('/') ? part.substr(1) : part;
}

long long PosOffset(XMLElement* anchor, const char* axis)
{
    XMLElement* pos = anchor->FirstChildElement(axis);
    XMLElement* offset = pos ? pos->FirstChildElement("wp:posOffset") : nullptr;
    // A missing axis element, offset or offset text gives 0.
    return offset && offset->GetText() ? std::atoll(offset->GetText()) : 0;
}

long long Emu(double points) { return std::llround(points * kEmuPerPoint); }
}  // namespace

struct WordReport::Impl {
    OoxmlParts parts;
    std::string mainPart;
    tinyxml2::XMLDocument doc;

    XMLElement* Body() { return doc.RootElement() ? doc.RootElement()->FirstChildElement("w:body") : nullptr; }
    XMLElement* Table(int n)
    {
        const auto tables = Children(Body(), "w:tbl");
        return n >= 1 && n <= static_cast<int>(tables.size()) ? tables[n - 1] : nullptr;
    }
    XMLElement* LastParagraph()
    {
        const auto paragraphs = Children(Body(), "w:p");
        // A body without paragraphs gets one. It is placed before the w:sectPr that must stay last
        // in the body, or at the body's end when there is none.
        if (!paragraphs.empty()) return paragraphs.back();
        XMLElement* p = doc.NewElement("w:p");
        XMLElement* sect = Body()->LastChildElement("w:sectPr");
        XMLNode* before = sect ? sect->PreviousSibling() : Body()->LastChild();
        return (before ? Body()->InsertAfterChild(before, p) : Body()->InsertFirstChild(p))->ToElement();
    }
    // Drawing ids must differ across the document, so the next id is one above the largest found,
    // and at least 1: ids 1 and 5 give 6. Each line is inserted before the next id is taken, so
    // the two lines of a mark get consecutive ids.
    int NextDocPrId()
    {
        std::vector<XMLElement*> ids;
        for (const char* name : {"wp:docPr", "wps:cNvPr", "pic:cNvPr"}) Descendants(doc.RootElement(), name, ids);
        int next = 1;
        for (XMLElement* e : ids) next = std::max(next, e->IntAttribute("id", 0) + 1);
        return next;
    }
    void AddLine(XMLElement* paragraph, double left, double top, double size, bool flipV, std::uint32_t rgb);
};

WordReport::WordReport() : d_(std::make_unique<Impl>()) {}
WordReport::~WordReport() = default;

TemplateStatus WordReport::Open(const std::string& templatePath)
{
    std::error_code ec;
    // The error_code overload keeps a bad path from throwing; the template is simply reported as
    // missing.
    if (!std::filesystem::is_regular_file(templatePath, ec)) return TemplateStatus::Missing;
    auto parts = ReadOoxmlPackage(templatePath);
    if (!parts) return TemplateStatus::Unreadable;
    auto types = parts->find("[Content_Types].xml");
    if (types == parts->end()) return TemplateStatus::Unreadable;
    // MainPartName edits the content types text inside the map itself, and that is the copy SaveAs
    // later writes.
    const std::string main = MainPartName(types->second);
    auto part = parts->find(main);
    if (main.empty() || part == parts->end()) return TemplateStatus::Unreadable;
    d_->doc.Clear();
    if (d_->doc.Parse(part->second.data(), part->second.size()) != tinyxml2::XML_SUCCESS || !d_->Body())
        return TemplateStatus::Unreadable;
    // SaveAs writes its own declaration, so a parsed one is dropped to avoid two.
    if (XMLNode* first = d_->doc.FirstChild(); first && first->ToDeclaration()) d_->doc.DeleteChild(first);
    // The marks' XML uses these prefixes, so the root gets each declaration the template lacks.
    for (const auto& [name, uri] : kDrawingNamespaces)
        if (!d_->doc.RootElement()->Attribute(name)) d_->doc.RootElement()->SetAttribute(name, uri);
    d_->parts = std::move(*parts);
    d_->mainPart = main;
    return TemplateStatus::Ok;
}

void WordReport::WriteEntries(int table, const std::vector<WordEntry>& entries)
{
    for (const WordEntry& e : entries)
        WriteCell(table, static_cast<int>(e.address & 0xFFFFu), static_cast<int>(e.address >> 16), e.text, e.align);
}

void WordReport::WriteCell(int table, int row, int column, const std::string& text, int align)
{
    XMLElement* t = d_->Table(table);
    XMLElement* cell = t ? wordtable::Cell(t, row, column) : nullptr;
    if (!cell) return;
    // The new run looks like the cell's first run, or like its paragraph mark.
    const XMLElement* runProps = nullptr;
    std::vector<XMLElement*> runs;
    Descendants(cell, "w:r", runs);
    if (!runs.empty()) runProps = runs.front()->FirstChildElement("w:rPr");
    XMLElement* firstP = cell->FirstChildElement("w:p");
    if (!runProps && firstP && firstP->FirstChildElement("w:pPr"))
        runProps = firstP->FirstChildElement("w:pPr")->FirstChildElement("w:rPr");
    // The properties are cloned before EmptyCell removes the runs that own them. The clone serves
    // only as the pattern for the new run and is deleted afterwards.
    XMLElement* kept = runProps ? runProps->DeepClone(&d_->doc)->ToElement() : nullptr;
    wordtable::EmptyCell(cell);
    XMLElement* p = cell->FirstChildElement("w:p");
    SetParagraphAlign(p, align);
    p->InsertEndChild(NewTextRun(d_->doc, text, kept));
    if (kept) d_->doc.DeleteNode(kept);
}

bool WordReport::SplitCell(int table, int row, int column, int rows, int columns)
{
    XMLElement* t = d_->Table(table);
    return t && wordtable::SplitCell(t, row, column, rows, columns);
}

bool WordReport::InsertRows(int table, int row, int count)
{
    XMLElement* t = d_->Table(table);
    return t && wordtable::InsertRows(t, row, count);
}

bool WordReport::MergeCells(int table, int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    XMLElement* t = d_->Table(table);
    return t && wordtable::MergeCells(t, firstRow, firstColumn, lastRow, lastColumn);
}

int WordReport::TypeText(int paragraph, const std::string& text, const WordFont& font, int align)
{
    // Empty text leaves the document alone and returns the same number, so a caller counting
    // paragraphs does not advance.
    if (text.empty()) return paragraph;
    XMLElement* body = d_->Body();
    if (!body) return paragraph + 1;
    XMLElement* target = nullptr;
    if (paragraph == -1) {
        target = d_->LastParagraph();
        // With -1, a last paragraph that already has text is kept, and a new paragraph with the
        // same paragraph properties is added after it. The returned number is then 0.
        if (HasText(target)) {
            XMLElement* next = d_->doc.NewElement("w:p");
            if (XMLElement* pPr = target->FirstChildElement("w:pPr")) next->InsertEndChild(pPr->DeepClone(&d_->doc));
            target = body->InsertAfterChild(target, next)->ToElement();
        }
    } else {
        const auto paragraphs = Children(body, "w:p");
        if (paragraph >= 1 && paragraph <= static_cast<int>(paragraphs.size())) target = paragraphs[paragraph - 1];
    }
    if (!target) return paragraph + 1;
    for (XMLElement* run : Children(target, "w:r"))
        if (!run->FirstChildElement("w:drawing")) target->DeleteChild(run);
    XMLElement* run = target->InsertEndChild(NewTextRun(d_->doc, text, nullptr))->ToElement();
    SetRunFont(run, font.face, font.points, font.bold, font.rgb);
    SetParagraphAlign(target, align);
    return paragraph + 1;
}

std::optional<ShapeBox> WordReport::ShapePosition(int shape) const
{
    std::vector<XMLElement*> anchors;
    // Only anchored (floating) shapes count, in document order; inline pictures are not wp:anchor
    // elements.
    if (d_->doc.RootElement()) Descendants(d_->doc.RootElement(), "wp:anchor", anchors);
    if (shape < 1 || shape > static_cast<int>(anchors.size())) return std::nullopt;
    XMLElement* anchor = anchors[shape - 1];
    XMLElement* extent = anchor->FirstChildElement("wp:extent");
    ShapeBox box;
    // Offsets and extents are in EMU and are divided back to points. A shape without wp:extent
    // gets zero width and height.
    box.left = PosOffset(anchor, "wp:positionH") / kEmuPerPoint;
    box.top = PosOffset(anchor, "wp:positionV") / kEmuPerPoint;
    box.width = extent ? extent->Int64Attribute("cx", 0) / kEmuPerPoint : 0;
    box.height = extent ? extent->Int64Attribute("cy", 0) / kEmuPerPoint : 0;
    return box;
}

void WordReport::Mark(double x, double y, std::uint32_t rgb)
{
    if (!d_->Body() || !std::isfinite(x) || !std::isfinite(y)) return;
    XMLElement* paragraph = d_->LastParagraph();
    // Both lines span the 4-point square starting at (x-2, y-2), and the second is flipped
    // vertically, so the two cross at (x, y). A mark at (100, 50) covers 98..102 on each axis.
    d_->AddLine(paragraph, x - 2, y - 2, 4, false, rgb);
    d_->AddLine(paragraph, x - 2, y - 2, 4, true, rgb);
}

void WordReport::Impl::AddLine(XMLElement* paragraph, double left, double top, double size, bool flipV,
                               std::uint32_t rgb)
{
    // relativeHeight grows with the id, so later marks stack above earlier ones. Positions are
    // relative to the page, and the line is 12700 EMU (1 point) wide. The colour is the low 24
    // bits as six hex digits, so 0xFF0000 gives "FF0000".
    const int id = NextDocPrId();
    const long long extent = Emu(size);
    char colour[8];
    std::snprintf(colour, sizeof colour, "%06X", rgb & 0xFFFFFFu);
    const std::string xml =
        "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" relativeHeight=\"" +
        std::to_string(251700000 + id) +
        "\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"0\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/>"
        "<wp:positionH relativeFrom=\"page\"><wp:posOffset>" + std::to_string(Emu(left)) +
        "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
        std::to_string(Emu(top)) + "</wp:posOffset></wp:positionV><wp:extent cx=\"" + std::to_string(extent) +
        "\" cy=\"" + std::to_string(extent) +
        "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"" + std::to_string(id) +
        "\" name=\"Mark " + std::to_string(id) +
        "\"/><wp:cNvGraphicFramePr/><a:graphic><a:graphicData "
        "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp><wps:cNvCnPr/>"
        "<wps:spPr><a:xfrm" + std::string(flipV ? " flipV=\"1\"" : "") +
        "><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + std::to_string(extent) + "\" cy=\"" + std::to_string(extent) +
        "\"/></a:xfrm><a:prstGeom prst=\"line\"><a:avLst/></a:prstGeom><a:ln w=\"12700\"><a:solidFill>"
        "<a:srgbClr val=\"" + colour +
        "\"/></a:solidFill></a:ln></wps:spPr><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor>"
        "</w:drawing></w:r>";
    tinyxml2::XMLDocument fragment;
    // The fragment is parsed on its own and deep-cloned into the main tree; its prefixes resolve
    // through the namespaces Open added to the root. A fragment that fails to parse adds nothing.
    if (fragment.Parse(xml.c_str()) != tinyxml2::XML_SUCCESS) return;
    paragraph->InsertEndChild(fragment.RootElement()->DeepClone(&doc));
}

std::string WordReport::DocumentXml() const
{
    tinyxml2::XMLPrinter printer(nullptr, true);
    d_->doc.Print(&printer);
    return printer.CStr();
}

bool WordReport::SaveAs(const std::string& path) const
{
    if (d_->mainPart.empty()) return false;
    // Working on a copy leaves the opened parts unchanged, so SaveAs can run again after more
    // edits.
    OoxmlParts parts = d_->parts;
    parts[d_->mainPart] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + DocumentXml();
    const auto zipped = ZipOoxmlPackage(parts);
    return zipped && WriteFileAtomically(path, *zipped);
}
