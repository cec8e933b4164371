/*
 * Provides tinyxml2 helpers for WordprocessingML that the table code builds on: finding children
 * and descendants, reading a child's w:val as an int, and creating property elements. Property
 * containers such as w:pPr, w:rPr and w:tcPr are created as their parent's first child. The
 * properties inside them are inserted in the schema order given by a rank list. Runs are built
 * from plain text, with newlines turned into w:br, and then styled by setting font, bold, colour
 * and size in their w:rPr.
 */
#include "app/reports/WordXml.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace wordxml {

using tinyxml2::XMLNode;

namespace {
// Schema order of paragraph properties; Property ranks each child by its place in this list.
const std::vector<const char*> kParagraphOrder = {
    "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl", "w:numPr",
    "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens", "w:kinsoku", "w:wordWrap",
    "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN", "w:bidi", "w:adjustRightInd",
    "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing", "w:mirrorIndents", "w:suppressOverlap", "w:jc",
    "w:textDirection", "w:textAlignment", "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr",
    "w:sectPr", "w:pPrChange"};
// The same ranking for run properties.
const std::vector<const char*> kRunOrder = {"w:rStyle", "w:rFonts", "w:b",  "w:bCs",   "w:i",    "w:iCs",
                                            "w:caps",   "w:strike", "w:color", "w:spacing", "w:w", "w:kern",
                                            "w:position", "w:sz",   "w:szCs", "w:highlight", "w:u", "w:lang"};

int OrderOf(const std::vector<const char*>& order, const char* name)
{
    auto it = std::find_if(order.begin(), order.end(), [&](const char* n) { return std::strcmp(n, name) == 0; });
    // Names not in the list rank after all listed ones.
    return it == order.end() ? static_cast<int>(order.size()) : static_cast<int>(it - order.begin());
}
}  // namespace

std::vector<XMLElement*> Children(XMLElement* parent, const char* name)
{
    std::vector<XMLElement*> out;
    if (!parent) return out;
    for (XMLElement* e = parent->FirstChildElement(name); e; e = e->NextSiblingElement(name)) out.push_back(e);
    return out;
}

XMLElement* Property(XMLElement* parent, const char* name, const std::vector<const char*>& order)
{
    // An existing element is returned as it is, wherever it sits.
    if (XMLElement* found = parent->FirstChildElement(name)) return found;
    XMLElement* created = parent->GetDocument()->NewElement(name);
    const int rank = OrderOf(order, name);
    XMLElement* before = nullptr;
    for (XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement())
        if (OrderOf(order, e->Name()) > rank) {
            before = e;
            break;
        }
    if (!before) return parent->InsertEndChild(created)->ToElement();
    // tinyxml2 inserts only after a node or at the front, so the element goes after the previous
    // sibling, or first when there is none.
    XMLNode* previous = before->PreviousSibling();
    return (previous ? parent->InsertAfterChild(previous, created) : parent->InsertFirstChild(created))->ToElement();
}

XMLElement* FirstProperties(XMLElement* parent, const char* name)
{
    if (XMLElement* found = parent->FirstChildElement(name)) return found;
    // A new container is placed at the front, so it comes before any other child of its parent.
    return parent->InsertFirstChild(parent->GetDocument()->NewElement(name))->ToElement();
}

// Deletes every child with that name, not just the first.
void RemoveChild(XMLElement* parent, const char* name)
{
    while (XMLElement* e = parent->FirstChildElement(name)) parent->DeleteChild(e);
}

void Descendants(XMLElement* root, const char* name, std::vector<XMLElement*>& found)
{
    // Walks depth first in document order; results are appended to found, which is never cleared.
    for (XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), name) == 0) found.push_back(e);
        Descendants(e, name, found);
    }
}

XMLElement* ParagraphProperties(XMLElement* paragraph) { return FirstProperties(paragraph, "w:pPr"); }

void SetParagraphAlign(XMLElement* paragraph, int align)
{
    // Bit 1 means centre and wins over bit 2, which means right: 3 gives centre, 0 gives left.
    const char* value = (align & 1) ? "center" : (align & 2) ? "right" : "left";
    Property(ParagraphProperties(paragraph), "w:jc", kParagraphOrder)->SetAttribute("w:val", value);
}

XMLElement* NewTextRun(tinyxml2::XMLDocument& doc, const std::string& text, const XMLElement* runProperties)
{
    XMLElement* run = doc.NewElement("w:r");
    // The given properties are cloned first, so w:rPr leads the run.
    if (runProperties) run->InsertEndChild(runProperties->DeepClone(&doc));
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        XMLElement* t = run->InsertNewChildElement("w:t");
        t->SetAttribute("xml:space", "preserve");
        // xml:space "preserve" keeps leading and trailing spaces. Text is cut at each newline, so
        // "a\nb" gives w:t "a", w:br, w:t "b"; an empty text, or one ending in a newline, still
        // ends with an empty w:t.
        t->SetText(text.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str());
        if (end == std::string::npos) break;
        run->InsertNewChildElement("w:br");
        start = end + 1;
    }
    return run;
}

void SetRunFont(XMLElement* run, const std::string& face, double points, bool bold, unsigned rgb)
{
    XMLElement* rPr = FirstProperties(run, "w:rPr");
    XMLElement* fonts = Property(rPr, "w:rFonts", kRunOrder);
    // The same face goes into all four font slots.
    for (const char* slot : {"w:ascii", "w:hAnsi", "w:eastAsia", "w:cs"}) fonts->SetAttribute(slot, face.c_str());
    // Bold marks are removed first, so the call can turn bold off as well as on.
    RemoveChild(rPr, "w:b");
    RemoveChild(rPr, "w:bCs");
    if (bold) {
        Property(rPr, "w:b", kRunOrder);
        Property(rPr, "w:bCs", kRunOrder);
    }
    char colour[8];
    // Writes only the low 24 bits, as six uppercase hex digits; the buffer holds those six digits
    // and the terminator.
    std::snprintf(colour, sizeof colour, "%06X", rgb & 0xFFFFFFu);
    Property(rPr, "w:color", kRunOrder)->SetAttribute("w:val", colour);
    // Sizes are stored in half points and rounded: 12 pt gives 24, and 7.25 pt gives 15.
    const int halfPoints = static_cast<int>(points * 2 + 0.5);
    Property(rPr, "w:sz", kRunOrder)->SetAttribute("w:val", halfPoints);
    Property(rPr, "w:szCs", kRunOrder)->SetAttribute("w:val", halfPoints);
}

bool HasText(XMLElement* element)
{
    std::vector<XMLElement*> texts;
    Descendants(element, "w:t", texts);
    // True only when some w:t below has non-empty text; empty w:t elements do not count.
    return std::any_of(texts.begin(), texts.end(), [](XMLElement* t) { return t->GetText() && *t->GetText(); });
}

int IntAttribute(const XMLElement* element, const char* child, int fallback)
{
    const XMLElement* e = element ? element->FirstChildElement(child) : nullptr;
    // The fallback covers a null element, a missing child, and a w:val that is absent or not an
    // integer.
    return e ? e->IntAttribute("w:val", fallback) : fallback;
}

}  // namespace wordxml
