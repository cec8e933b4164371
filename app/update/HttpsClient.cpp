/*
 * Talks to the update service through libcurl. RequestLatestVersion POSTs a JSON body and collects
 * the answer in memory. DownloadUpdate streams a GET into a newly created file. Both check the URL
 * with IsHttpsUrl, take a fresh handle from NewHandle, apply SetCommonOptions and SetCancel, and
 * run one blocking curl_easy_perform. They then map the libcurl code and the HTTP status onto
 * UpdateError codes; a set cancel flag, read by CheckCancel, yields an error with only cancelled
 * true.
 */
#include "app/update/HttpsClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "app/update/PublishProtocol.h"

namespace update {
namespace {

constexpr const char* kUserAgent = "Tavella/1.0";

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

CurlHandle NewHandle()
{
    // The global init runs once, on the first call; if it failed, the static stays false and every
    // later call returns an empty handle, reported as kNetworkInit.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return CurlHandle(initialised ? curl_easy_init() : nullptr);
}

// True for a well-formed https URL with a host.
bool IsHttpsUrl(const std::string& url)
{
    CURLU* parsed = curl_url();
    if (!parsed) return false;
    bool ok = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        // Because of the short-circuit order, scheme and host are read only after both getters
        // succeed; an empty host is refused as well.
        ok = curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
             curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && std::string(scheme) == "https" &&
             host[0] != '\0';
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return ok;
}

// Verified TLS 1.2 or later, https only (redirects too), the timeouts, the
// environment's proxy (libcurl's default).
bool SetCommonOptions(CURL* curl, const UpdateSettings& settings, const std::string& url)
{
    // Each option is chained through ok, so the first refused option skips the rest and the caller
    // reports kCreateRequest.
    bool ok = curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https") == CURLE_OK;
    // Limiting redirect protocols as well makes a redirect to any other scheme fail the transfer.
    ok = ok && curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https") == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2)) == CURLE_OK;
    if (ok && !settings.caFile.empty()) ok = curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent) == CURLE_OK;
    // NOSIGNAL keeps libcurl from using signals for its timeouts, which is required when these
    // calls run on a worker thread.
    ok = ok && curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds) == CURLE_OK;
    // With LOW_SPEED_TIME, any transfer below 1 byte per second for lowSpeedSeconds is aborted;
    // this is what ends a stalled download, since DownloadUpdate sets no overall timeout.
    ok = ok && curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, settings.lowSpeedSeconds) == CURLE_OK;
    return ok;
}

// These codes mean no exchange with the server took place: name resolution, connection or TLS
// setup, certificate checks, or a scheme refused by the https-only rule.
bool IsConnectError(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return true;
    default:
        return false;
    }
}

struct AnswerBuffer {
    std::string text;
    bool tooLarge = false;
};

size_t CollectAnswer(char* data, size_t size, size_t count, void* user)
{
    auto* answer = static_cast<AnswerBuffer*>(user);
    const size_t bytes = size * count;
    // Returning 0 makes libcurl stop with CURLE_WRITE_ERROR. For example, with 60 KiB held, an 8
    // KiB chunk would reach 68 KiB, over the 64 KiB limit, so the request ends as kReadResponse.
    if (answer->text.size() + bytes > kMaxPublishAnswer) {
        answer->tooLarge = true;
        return 0;
    }
    answer->text.append(data, bytes);
    return bytes;
}

// fd stays -1 until DownloadUpdate creates the file; written counts the bytes already stored in
// it.
struct DownloadTarget {
    int fd = -1;
    std::int64_t written = 0;
    const DownloadProgress* progress = nullptr;
};

size_t WriteArchive(char* data, size_t size, size_t count, void* user)
{
    auto* target = static_cast<DownloadTarget*>(user);
    const size_t bytes = size * count;
    size_t done = 0;
    while (done < bytes) {
        const ssize_t n = ::write(target->fd, data + done, bytes - done);
        // Returning fewer bytes than libcurl handed over makes it fail with CURLE_WRITE_ERROR,
        // which DownloadUpdate reports as kWriteFile.
        if (n <= 0) return done;
        done += static_cast<size_t>(n);
    }
    target->written += static_cast<std::int64_t>(bytes);
    // Progress is reported only after the whole chunk is in the file, and only when a non-empty
    // std::function was given.
    if (target->progress && *target->progress) (*target->progress)(target->written);
    return bytes;
}

// A nonzero return aborts with CURLE_ABORTED_BY_CALLBACK, so a cancel takes effect at the next
// callback rather than instantly.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel->load() ? 1 : 0;
}

bool SetCancel(CURL* curl, const std::atomic<bool>* cancel)
{
    // With no flag, nothing is installed; otherwise NOPROGRESS must be cleared or libcurl never
    // calls CheckCancel.
    if (!cancel) return true;
    return curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckCancel) == CURLE_OK &&
           curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel)) == CURLE_OK;
}

// Replaces the file without following a link planted at its name.
int CreateArchiveFile(const std::string& path)
{
    ::unlink(path.c_str());
    // The unlink lets O_EXCL succeed over a file from an earlier download; O_EXCL with O_NOFOLLOW
    // then fails if anything, link or not, reappears at the name before the open.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

UpdateError Fail(int code, unsigned detail = 0) { return UpdateError{code, detail, false}; }

}  // namespace

PublishResult RequestLatestVersion(const UpdateSettings& settings, const std::string& localVersion,
                                   const std::atomic<bool>* cancel)
{
    PublishResult result;
    if (localVersion.empty()) return {{}, Fail(kInvalidLocalVersion)};
    const std::string url = BuildPublishUrl(settings.serverUrl);
    if (!IsHttpsUrl(url)) return {{}, Fail(kInvalidServerUrl)};
    CurlHandle curl = NewHandle();
    if (!curl) return {{}, Fail(kNetworkInit)};

    // body and headers must outlive curl_easy_perform, because libcurl keeps only pointers to
    // them.
    const std::string body = BuildPublishBody(localVersion);
    std::unique_ptr<curl_slist, HeaderListDeleter> headers(
        curl_slist_append(nullptr, "Content-Type: application/json"));
    AnswerBuffer answer;
    bool ok = headers && SetCommonOptions(curl.get(), settings, url);
    ok = ok && curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, long(body.size())) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, settings.requestTimeoutSeconds) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, CollectAnswer) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer) == CURLE_OK;
    ok = ok && SetCancel(curl.get(), cancel);
    if (!ok) return {{}, Fail(kCreateRequest)};

    const CURLcode code = curl_easy_perform(curl.get());
    // Cancellation is checked first, so a set flag wins over every other outcome.
    if (code == CURLE_ABORTED_BY_CALLBACK) return {{}, UpdateError{0, 0, true}};
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    // A write error comes from CollectAnswer refusing an oversized answer, and a failure after a
    // 2xx status means the body broke off; both give kReadResponse.
    if (code == CURLE_WRITE_ERROR || (code != CURLE_OK && status >= 200 && status <= 299)) return {{}, Fail(kReadResponse)};
    if (code != CURLE_OK) return {{}, Fail(IsConnectError(code) ? kConnectFailed : kRequestFailed)};
    // Redirects are not followed here, so a 3xx also ends as kHttpStatus; the status is the
    // detail, e.g. 404.
    if (status < 200 || status > 299) return {{}, Fail(kHttpStatus, static_cast<unsigned>(status))};
    auto info = ParsePublishAnswer(answer.text);
    if (!info) return {{}, Fail(kInvalidPublishResponse)};
    result.info = std::move(*info);
    return result;
}

UpdateError DownloadUpdate(const UpdateSettings& settings, const UpdateInfo& info, const std::string& archivePath,
                           const DownloadProgress& progress, const std::atomic<bool>* cancel)
{
    if (info.url.empty()) return Fail(kEmptyDownloadUrl);
    if (!IsHttpsUrl(info.url)) return Fail(kInvalidDownloadUrl);
    CurlHandle curl = NewHandle();
    if (!curl) return Fail(kNetworkInit);

    DownloadTarget target;
    target.progress = &progress;
    bool ok = SetCommonOptions(curl.get(), settings, info.url);
    // At most 5 redirects are followed, each still limited to https.
    ok = ok && curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, WriteArchive) == CURLE_OK;
    ok = ok && curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &target) == CURLE_OK;
    ok = ok && SetCancel(curl.get(), cancel);
    if (!ok) return Fail(kCreateRequest);

    // The file is created only after every option is set, so a setup failure leaves nothing on
    // disk.
    target.fd = CreateArchiveFile(archivePath);
    if (target.fd < 0) return Fail(kCreateFile);
    const CURLcode code = curl_easy_perform(curl.get());
    // The result of close is checked because a failure there can mean buffered data never reached
    // the file.
    const bool closed = ::close(target.fd) == 0;
    if (code == CURLE_OK && closed) return {};

    ::unlink(archivePath.c_str());
    if (code == CURLE_ABORTED_BY_CALLBACK) return UpdateError{0, 0, true};
    // CURLE_OK here means the transfer finished but close failed.
    if (code == CURLE_WRITE_ERROR || code == CURLE_OK) return Fail(kWriteFile);
    if (IsConnectError(code) || code == CURLE_URL_MALFORMAT) return Fail(kDownloadRequest);
    // Any other code, such as a stall caught by the low-speed limit, counts as a failed read.
    return Fail(kReadDownload);
}

int ProgressPercent(std::int64_t written, std::int64_t total)
{
    // A total of 0 or less gives -1. For example, written 512 of 2048 gives 51200 / 2048 = 25.
    if (total <= 0) return -1;
    if (written >= total) return 100;
    return static_cast<int>(written * 100 / total);
}

}  // namespace update
