/*
 * Builds the publish request's URL and JSON body, and checks the service's JSON answer into
 * UpdateInfo using Qt's JSON classes. CompareVersions orders version texts part by part.
 * ParsePublishAnswer accepts only versions that IsPlainVersion passes, so stored versions hold
 * digits and dots alone.
 */
#include "app/update/PublishProtocol.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <vector>

namespace update {
namespace {

// Sent unchanged as appInfoId in every request body.
constexpr const char* kAppInfoId = "9f71c0d4-52b8-4e6a-b1d7-0c48e2a9f635";

// Numbers while each is followed by '.'; every turn consumes at least one character.
std::vector<unsigned long long> VersionParts(std::string_view text)
{
    std::vector<unsigned long long> parts;
    std::size_t i = 0;
    while (true) {
        unsigned long long value = 0;
        // A non-digit ends the current part. For example, "3.26.x" gives [3, 26, 0], "" gives [0]
        // and "1..2" gives [1, 0, 2].
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            ++i;
        }
        parts.push_back(value);
        if (i >= text.size() || text[i] != '.') break;
        ++i;
    }
    return parts;
}

std::string JsonEscaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        } else {
            out += c;
        }
    }
    return out;
}

bool OptionalString(const QJsonObject& object, const char* key, std::string& out)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // A missing or null key succeeds and leaves out unchanged; only a present value of another
    // type fails.
    if (value.isUndefined() || value.isNull()) return true;
    if (!value.isString()) return false;
    out = value.toString().toStdString();
    return true;
}

// A whole, non-negative number small enough to be exact in a double.
bool OptionalSize(const QJsonObject& object, std::int64_t& out)
{
    const QJsonValue value = object.value(QLatin1String("fileSize"));
    if (value.isUndefined() || value.isNull()) return true;
    if (!value.isDouble()) return false;
    const double number = value.toDouble();
    // 9007199254740992 is 2^53, up to which every whole number is exact in a double; fractions and
    // negatives are refused.
    if (number < 0 || number > 9007199254740992.0 || std::floor(number) != number) return false;
    out = static_cast<std::int64_t>(number);
    return true;
}

}  // namespace

int CompareVersions(std::string_view a, std::string_view b)
{
    const auto left = VersionParts(a);
    const auto right = VersionParts(b);
    // The shorter list counts as 0: "3.26" against "3.26.1" compares 0 with 1 at the third part
    // and returns -1.
    for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        const unsigned long long l = i < left.size() ? left[i] : 0;
        const unsigned long long r = i < right.size() ? right[i] : 0;
        if (l != r) return l > r ? 1 : -1;
    }
    return 0;
}

bool IsPlainVersion(std::string_view version)
{
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]+(\\.[0-9]+)*")));
    // The anchored pattern refuses leading, trailing or doubled dots, such as "1..2".
    return !version.empty() && version.size() <= 64 &&
           plain.match(QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size()))).hasMatch();
}

std::string BuildPublishUrl(std::string_view server)
{
    std::string url(server);
    while (!url.empty() && (url.back() == '/' || url.back() == '\\')) url.pop_back();
    if (url.size() > 27 && url.find(kPublishPath) != std::string::npos) return url;
    return url + kPublishPath;
}

std::string BuildPublishBody(std::string_view localVersion)
{
    return std::string("{\"appInfoId\":\"") + kAppInfoId + "\",\"curVersion\":\"" + JsonEscaped(localVersion) +
           "\",\"platformType\":1}";
}

std::optional<UpdateInfo> ParsePublishAnswer(std::string_view body)
{
    if (body.size() > kMaxPublishAnswer) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(body.data(), static_cast<qsizetype>(body.size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue version = object.value(QLatin1String("version"));
    const QJsonValue url = object.value(QLatin1String("url"));
    // An empty url string passes here; DownloadUpdate refuses it later.
    if (!version.isString() || !url.isString()) return std::nullopt;
    UpdateInfo info;
    info.version = version.toString().toStdString();
    info.url = url.toString().toStdString();
    if (!IsPlainVersion(info.version)) return std::nullopt;
    if (!OptionalString(object, "title", info.title) || !OptionalString(object, "fileName", info.fileName) ||
        !OptionalSize(object, info.fileSize))
        return std::nullopt;
    return info;
}

}  // namespace update
