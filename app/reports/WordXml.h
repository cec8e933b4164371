#pragma once
// Small tinyxml2 helpers for WordprocessingML: children by name, properties
// kept in the order the schema asks for, and the text of runs.
#include <string>
#include <vector>

#include <tinyxml2.h>

namespace wordxml {

using tinyxml2::XMLElement;

std::vector<XMLElement*> Children(XMLElement* parent, const char* name);
// The child named name, created at its schema position (order lists the sibling names in order).
XMLElement* Property(XMLElement* parent, const char* name, const std::vector<const char*>& order);
// The properties element (w:pPr, w:rPr, w:tcPr) as first child, created when missing.
XMLElement* FirstProperties(XMLElement* parent, const char* name);
void RemoveChild(XMLElement* parent, const char* name);
// Every element named name below root, in document order.
void Descendants(XMLElement* root, const char* name, std::vector<XMLElement*>& found);

XMLElement* ParagraphProperties(XMLElement* paragraph);
void SetParagraphAlign(XMLElement* paragraph, int align);
// A run holding text; "\n" becomes a line break.
XMLElement* NewTextRun(tinyxml2::XMLDocument& doc, const std::string& text, const XMLElement* runProperties);
void SetRunFont(XMLElement* run, const std::string& face, double points, bool bold, unsigned rgb);
// True when the element holds any w:t text.
bool HasText(XMLElement* element);

int IntAttribute(const XMLElement* element, const char* child, int fallback);

}  // namespace wordxml
