/*
 * Downloads one http or https address into a file with libcurl, blocking the calling thread.
 * DownloadUrlToFile opens the file, configures an easy handle and hands it to run, which drives it
 * through a multi handle in short steps. The callbacks and the loop share one Transfer: the
 * callbacks write the body and note the time of the last byte, and the loop reads both to report
 * progress and to notice a stall. It all happens on one thread, so the shared state needs no lock.
 */
#include "app/url_download.h"

#include <QFile>

#include <curl/curl.h>

#include <memory>

namespace tintara::app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPollMs = 50;  // how often the progress callback hears of the download

struct Transfer {
    QFile* file = nullptr;
    qint64 maxBytes = 0;
    qint64 received = 0;
    Clock::time_point lastByte = Clock::now();  // headers count: any byte shows life
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const qint64 bytes = qint64(size * count);
    t->lastByte = Clock::now();
    // Checked before writing: with a limit of 100 and 90 received, a block of 20 is refused whole,
    // while one of 10 still fits.
    if (t->received + bytes > t->maxBytes) return 0;  // too large: libcurl ends with a write error
    if (t->file->write(data, bytes) != bytes) return 0;
    t->received += bytes;
    return size * count;
}

size_t onHeader(char*, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->lastByte = Clock::now();
    return size * count;
}

bool curlReady() {
    // A static local is initialised once, even with several threads calling; a failure is
    // remembered and not tried again.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

void configure(CURL* curl, const QByteArray& url, const DownloadLimits& limits, Transfer& transfer) {
    // libcurl copies the string, so the caller's temporary may go once this function returns.
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    // The option function is variadic and takes a long here, so the cast is needed.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    // A status of 400 or more becomes an error, so the server's error page is not taken as the
    // body. A 302 that is not followed passes this and is refused by the status check at the end.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(limits.total.count()));
    // Stops early when the server announces the size; onBody catches a body whose size was not
    // announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tintara 3");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
}

// Runs the transfer on this thread, in short waits, so that the caller hears of
// it between them and a stall is noticed. The result libcurl gave, or nothing
// when the transfer was given up here.
std::optional<CURLcode> run(CURL* curl, const DownloadLimits& limits, Transfer& transfer,
                            const DownloadProgressCallback& progress) {
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), curl) != CURLM_OK) return std::nullopt;
    std::optional<CURLcode> result;
    const Clock::time_point deadline = Clock::now() + limits.total;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
        if (running == 0) {
            int left = 0;
            // With nothing running the transfer has ended, well or badly, and only the queued
            // message says which.
            while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
                if (message->msg == CURLMSG_DONE) result = message->data.result;
            }
            break;
        }
        const Clock::time_point now = Clock::now();
        // The idle time counts from the creation of the Transfer, so it also covers the time spent
        // connecting.
        if (now - transfer.lastByte > limits.idle || now > deadline) break;
        if (progress && !progress(transfer.received)) break;
        // Returns early when data arrives and otherwise after kPollMs, so a silent server cannot
        // hold up the checks above.
        if (curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr) != CURLM_OK) break;
    }
    // The easy handle must leave the multi handle before either is cleaned up; the multi handle
    // goes when this function returns.
    curl_multi_remove_handle(multi.get(), curl);
    return result;
}

}  // namespace

bool DownloadUrlToFile(const QString& address, const QString& localFile, const DownloadLimits& limits,
                       const DownloadProgressCallback& progress) {
    if (!curlReady()) return false;
    QFile file(localFile);
    // Truncates before the request is made, so the former content is lost even if the download
    // fails.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) return false;
    Transfer transfer{&file, limits.maxBytes};
    configure(curl.get(), address.toUtf8(), limits, transfer);
    std::optional<CURLcode> result = run(curl.get(), limits, transfer, progress);
    if (!result || *result != CURLE_OK) return false;
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) return false;  // a redirect that led nowhere is no download
    // QFile buffers its writes, so a full disk may show only here.
    return file.flush();
}

}  // namespace tintara::app
