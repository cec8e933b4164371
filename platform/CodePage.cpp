/*
 * Converts text between code page 936 and UTF-8 through iconv. Each sequence iconv cannot convert
 * becomes '?', and the replacements can be counted. Utf8ToGbkExact uses the count: it accepts a
 * result only when nothing was replaced and the result converts back to the same UTF-8. CutGbk
 * shortens code page 936 bytes on character boundaries.
 */
#include "platform/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace platform {
namespace {

// One iconv conversion; every sequence iconv rejects is replaced by '?' and
// counted in *replaced.
std::string Convert(const char* to, const char* from, std::string_view in, bool multiByteSkip,
                    std::size_t* replaced = nullptr) {
    std::string out;
    if (in.empty()) return out;
    iconv_t cd = iconv_open(to, from);
    // When the converter cannot be opened, the input comes back unchanged. This counts as one
    // replacement, so an exact conversion is refused.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (replaced) ++*replaced;
        return std::string(in);
    }
    out.reserve(in.size() * 3 / 2 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, dst);
        if (rc != static_cast<size_t>(-1)) continue;
        // E2BIG only means the 1024-byte buffer is full; its content was appended above, so the
        // loop simply goes on.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL (truncated tail): drop one character, emit '?'.
        size_t skip = 1;
        if (multiByteSkip) {  // UTF-8 input: skip the whole (possibly bad) sequence
            unsigned char c = static_cast<unsigned char>(*src);
            // Example: for E4 B8 41 the lead gives skip 3, which is cut to 2 at the
            // non-continuation 'A'. One '?' then replaces two bytes, and 'A' is converted next.
            skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            for (size_t i = 1; i < skip; ++i) {
                if (i >= srcLeft || (static_cast<unsigned char>(src[i]) & 0xC0) != 0x80) {
                    skip = i;
                    break;
                }
            }
        }
        if (skip > srcLeft) skip = srcLeft;
        out.push_back('?');
        if (replaced) ++*replaced;
        src += skip;
        srcLeft -= skip;
        // Resets the converter's shift state after the skip, before conversion resumes.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
    // Plain ASCII reads the same in both: skip the converter for the common names.
    if (std::all_of(gbk.begin(), gbk.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(gbk);
    return Convert("UTF-8", "CP936", gbk, false);
}

std::string Utf8ToGbk(std::string_view utf8) { return Convert("CP936", "UTF-8", utf8, true); }

std::optional<std::string> Utf8ToGbkExact(std::string_view utf8) {
    std::size_t replaced = 0;
    std::string gbk = Convert("CP936", "UTF-8", utf8, true, &replaced);
    // The round trip also catches output that iconv produced without error but that does not read
    // back as the same text.
    if (replaced != 0 || GbkToUtf8(gbk) != utf8) return std::nullopt;
    return gbk;
}

std::string_view CutGbk(std::string_view gbk, std::size_t maxBytes) {
    std::size_t pos = 0;
    while (pos < gbk.size()) {
        std::size_t width =
            IsGbkLeadByte(static_cast<unsigned char>(gbk[pos])) && pos + 1 < gbk.size() ? 2 : 1;
        if (pos + width > maxBytes) break;
        pos += width;
    }
    return gbk.substr(0, pos);
}

}  // namespace platform
