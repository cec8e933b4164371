/*
 * Reads the update service address from JSON files in a folder and keeps the program folder's
 * result for the rest of the process.
 */
#include "app/update/UpdateSettings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/Folders.h"

namespace update {
namespace {

// The object of a JSON file, or an empty one.
QJsonObject ReadConfig(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    // At most 1 MiB is read; anything beyond that is ignored.
    QByteArray text = file.read(1024 * 1024);
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return document.isObject() ? document.object() : QJsonObject{};
}

}  // namespace

UpdateSettings LoadUpdateSettings(const std::string& folder)
{
    UpdateSettings settings;
    // The first file with a non-empty ServerUrl wins and also supplies CaFile; a file without
    // ServerUrl adds nothing, not even its CaFile.
    for (const char* name : {"AppConfig.json", "Update.json"}) {
        const QJsonObject config = ReadConfig(folder + name);
        const QString server = config.value(QLatin1String("ServerUrl")).toString();
        if (server.isEmpty()) continue;
        settings.serverUrl = server.toStdString();
        settings.caFile = config.value(QLatin1String("CaFile")).toString().toStdString();
        break;
    }
    return settings;
}

const UpdateSettings& ProgramUpdateSettings()
{
    // A function-local static, so the files are read once on the first call and later edits are
    // not seen.
    static const UpdateSettings settings = LoadUpdateSettings(platform::ProgramFolder());
    return settings;
}

}  // namespace update
