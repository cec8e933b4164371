/*
 * Builds and reads record names in the fixed name field. SetRecordName and RecordName convert
 * between the field and a byte view. The naming functions assemble names for PC measurements and
 * instrument takeovers, and each ends in Cut or checks the length itself, keeping the 15-byte
 * limit without splitting a double-byte character. Sample names come from a translated format
 * checked by FillTwoNumbers, with the English format as fallback.
 */
#include "records/RecordNames.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/CodePage.h"

namespace records {
namespace {

constexpr std::string_view kEnglishSampleFormat = "Std.%d-Sample.%d";

// Only ASCII white space counts, so a byte of a double-byte character is never trimmed.
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view TrimSpace(std::string_view s) {
    while (!s.empty() && IsAsciiSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsAsciiSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::string Cut(std::string_view name) { return std::string(platform::CutGbk(name, kMaxNameBytes)); }

// Fills a translated format that must hold exactly two "%d"; nullopt for anything
// else, as a translated text decides nothing about how it is filled.
std::optional<std::string> FillTwoNumbers(std::string_view format, int first, int second) {
    std::string out;
    int used = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out.push_back(format[i]);
            continue;
        }
        if (i + 1 >= format.size()) return std::nullopt;
        // Example: "Std.%d-Sample.%d" with 3 and 7 gives "Std.3-Sample.7"; "%s", a third "%d" or a
        // trailing lone '%' gives nullopt.
        const char spec = format[++i];
        if (spec == '%') out.push_back('%');
        else if (spec == 'd' && used < 2) out += std::to_string(used++ == 0 ? first : second);
        else return std::nullopt;
    }
    if (used != 2) return std::nullopt;
    return out;
}

}  // namespace

void SetRecordName(T_FILE_NODE& record, std::string_view gbkName) {
    std::string_view cut = platform::CutGbk(gbkName, kMaxNameBytes);
    cut = cut.substr(0, cut.find('\0'));
    // The field is zeroed first; at most 15 bytes are copied into 16, so a NUL always follows the
    // name.
    std::memset(record.name, 0, sizeof record.name);
    std::memcpy(record.name, cut.data(), cut.size());
}

std::string_view RecordName(const T_FILE_NODE& record) {
    const char* end = static_cast<const char*>(std::memchr(record.name, 0, sizeof record.name));
    // A field with no NUL yields all of its bytes.
    return {record.name, end ? static_cast<std::size_t>(end - record.name) : sizeof record.name};
}

std::string RecordNameUtf8(const T_FILE_NODE& record) {
    const std::string_view gbk = RecordName(record);
    // Most names are plain ASCII, which is the same text in both code pages.
    const bool ascii = std::all_of(gbk.begin(), gbk.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? std::string(gbk) : platform::GbkToUtf8(gbk);
}

std::string PcMeasurementName(std::string_view prefix, std::string_view sequenceText, int sequenceNumber) {
    std::string name = std::string(TrimSpace(prefix)) + std::string(sequenceText);
    // Example: prefix "  " and empty sequence text trim to nothing, so a sequence number of 5
    // gives "5".
    if (name.empty()) name = std::to_string(sequenceNumber);
    return Cut(name);
}

std::string InstrumentRecordName(std::string_view prefix, int recordNumber) {
    if (prefix.empty()) return Cut(std::to_string(recordNumber));
    return Cut(std::string(prefix) + "." + std::to_string(recordNumber));
}

std::string InstrumentSampleName(std::string_view prefix, int standardNumber, int recordNumber,
                                 std::string_view sampleFormat) {
    if (standardNumber <= 0) return InstrumentRecordName(prefix, recordNumber);
    std::optional<std::string> text = FillTwoNumbers(sampleFormat, standardNumber, recordNumber);
    // The English format holds exactly two "%d", so text always has a value after this.
    if (!text) text = FillTwoNumbers(kEnglishSampleFormat, standardNumber, recordNumber);
    if (!prefix.empty()) {
        std::string joined = std::string(prefix) + "-" + *text;
        // Example: prefix "AB" with "Std.3-Sample.7" joins to 17 bytes, so the sample text alone
        // is used.
        if (joined.size() < 16) return joined;
    }
    return Cut(*text);
}

}  // namespace records
