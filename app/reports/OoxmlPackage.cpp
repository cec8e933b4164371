/*
 * Converts between an OOXML package and its parts held as a name-to-bytes map. Reading walks every
 * archive entry in order and fails as a whole if any entry, or the archive itself, reports an
 * error. Zipping builds the archive in a memory buffer, adds "[Content_Types].xml" first and then
 * the other parts in the map's sorted key order, and stops adding parts after the first one fails.
 * Writing to disk goes through QSaveFile, which replaces the target only when every byte was
 * written.
 */
#include "app/reports/OoxmlPackage.h"

#include <QBuffer>
#include <QSaveFile>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace {
const char* const kContentTypes = "[Content_Types].xml";

bool AddPart(QuaZip& zip, const std::string& name, const std::string& bytes)
{
    QuaZipFile out(&zip);
    if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromStdString(name)))) return false;
    // A short write counts as failure, as does any zip error reported once the entry is closed.
    const bool written = out.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
    out.close();
    return written && out.getZipError() == 0;
}
}  // namespace

std::optional<OoxmlParts> ReadOoxmlPackage(const std::string& path)
{
    QuaZip zip(QString::fromStdString(path));
    if (!zip.open(QuaZip::mdUnzip)) return std::nullopt;
    OoxmlParts parts;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile in(&zip);
        // One unreadable entry makes the whole read fail rather than return a partial package.
        if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray bytes = in.readAll();
        in.close();
        if (in.getZipError() != 0) return std::nullopt;
        // Entries are keyed by their stored name, so a later entry with the same name replaces an
        // earlier one.
        parts[in.getActualFileName().toStdString()] = bytes.toStdString();
    }
    // An archive with no entries counts as unreadable.
    if (zip.getZipError() != 0 || parts.empty()) return std::nullopt;
    return parts;
}

std::optional<std::string> ZipOoxmlPackage(const OoxmlParts& parts)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate)) return std::nullopt;
    bool ok = true;
    // Adding the content-types part first puts it first in the archive; the loop below skips that
    // name so it is not added twice.
    if (auto types = parts.find(kContentTypes); types != parts.end()) ok = AddPart(zip, types->first, types->second);
    for (const auto& [name, bytes] : parts)
        if (ok && name != kContentTypes) ok = AddPart(zip, name, bytes);
    // The archive must be closed before its bytes are taken, since closing finishes the archive in
    // the buffer.
    zip.close();
    if (!ok || zip.getZipError() != 0) return std::nullopt;
    return buffer.data().toStdString();
}

bool WriteFileAtomically(const std::string& path, const std::string& bytes)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        // After cancelWriting, commit discards the temporary file and leaves the target untouched.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}
