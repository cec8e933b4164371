#pragma once
// An OOXML package (a ZIP archive of parts) held in memory.
#include <map>
#include <optional>
#include <string>

using OoxmlParts = std::map<std::string, std::string>;  // part name -> bytes

// Every part of the archive, or nothing when it cannot be read.
std::optional<OoxmlParts> ReadOoxmlPackage(const std::string& path);
// The archive bytes of the parts ("[Content_Types].xml" first).
std::optional<std::string> ZipOoxmlPackage(const OoxmlParts& parts);
// Writes bytes through a temporary file renamed into place; nothing is left on failure.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);
