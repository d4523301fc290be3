/*
 * Downloads over HTTPS with libcurl, stepping the transfer by hand on the caller's thread. `get`
 * puts the request into the driver and steps it until the first piece of the body or the end is
 * there; `read` goes on from that point. The two share `unread`, which `append_block` fills and
 * `read` empties, and `outcome`, set when the transfer ends. Errors of libcurl leave as a
 * `Failure`.
 */
#include "platform/https_client.h"

#include <curl/curl.h>

#include <map>
#include <string_view>
#include <utility>

#include "base/failure.h"
#include "base/owned.h"
#include "platform/environment.h"

namespace grove {
namespace {

constexpr long kConnectSeconds = 30;
// With the limit of 1 byte a second set below, a transfer is given up after half an hour of
// silence. No limit is set on its whole duration.
constexpr long kSilenceSeconds = 1800;
constexpr long kMaxRedirects = 10;
constexpr long kBlockBytes = 65'536;
// About the longest that a request to stop goes unnoticed while the network is silent.
constexpr int kPollMilliseconds = 100;

void check(CURLcode code) {
  if (code != CURLE_OK) throw Failure(curl_easy_strerror(code));
}

void check(CURLMcode code) {
  if (code != CURLM_OK) throw Failure(curl_multi_strerror(code));
}

/// The common causes in the product's words; any other in the library's.
std::string describe_failure(CURLcode code, const char* detail) {
  static const std::map<CURLcode, std::string_view> causes = {
      {CURLE_COULDNT_RESOLVE_HOST, "Keine Verbindung: Der Server wurde nicht gefunden."},
      {CURLE_COULDNT_RESOLVE_PROXY, "Keine Verbindung: Der Server wurde nicht gefunden."},
      {CURLE_COULDNT_CONNECT, "Der Server lehnt die Verbindung ab."},
      {CURLE_OPERATION_TIMEDOUT, "Der Server antwortet nicht."},
      {CURLE_PEER_FAILED_VERIFICATION, "Das Zertifikat des Servers ist ungültig."},
      {CURLE_RECV_ERROR, "Die Verbindung ist abgebrochen."},
      {CURLE_SEND_ERROR, "Die Verbindung ist abgebrochen."},
      {CURLE_GOT_NOTHING, "Die Verbindung ist abgebrochen."},
  };
  const auto cause = causes.find(code);
  if (cause != causes.end()) return std::string(cause->second);
  return detail[0] ? detail : curl_easy_strerror(code);
}

// libcurl ends the transfer with an error unless it gets back the number of bytes it offered. The
// call comes from within `curl_multi_perform`, on the same thread, so `unread` needs no lock.
std::size_t append_block(const char* block, std::size_t size, std::size_t count, void* unread) {
  static_cast<std::string*>(unread)->append(block, size * count);
  return size * count;
}

}  // namespace

// libcurl keeps the addresses of `unread` and `error_text`, so a transfer must stay where it is.
// Behind the `unique_ptr` it does, even when the client is moved.
struct HttpsClient::Transfer {
  std::stop_token stop;
  std::string unread;
  /// None while the transfer goes on.
  std::optional<CURLcode> outcome;
  char error_text[CURL_ERROR_SIZE] = {};
  Owned<CURLM, curl_multi_cleanup> driver{curl_multi_init()};
  /// Goes first, which also takes it out of the driver.
  Owned<CURL, curl_easy_cleanup> request{curl_easy_init()};

  // The value goes through a C variadic call, so it must have the very type that the option
  // expects: `1L`, not `1`.
  void set(CURLoption option, auto value) const { check(curl_easy_setopt(request.get(), option, value)); }

  template <class T>
  T info(CURLINFO what) const {
    T value{};
    check(curl_easy_getinfo(request.get(), what, &value));
    return value;
  }

  /// Of the last response. CURLINFO_CONTENT_TYPE would keep that of a redirect when the file itself has none.
  std::string content_type() const {
    curl_header* header = nullptr;
    const CURLHcode code = curl_easy_header(request.get(), "Content-Type", 0, CURLH_HEADER, -1, &header);
    return code == CURLHE_OK ? header->value : "";
  }

  std::optional<std::uint64_t> content_length() const {
    const auto length = info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
    // libcurl says -1 when no length was announced; an announced 0 stays a length.
    return length < 0 ? std::nullopt : std::optional<std::uint64_t>(length);
  }

  void wait_for_body_or_end() {
    while (unread.empty() && !outcome) {
      if (stop.stop_requested()) check(CURLE_ABORTED_BY_CALLBACK);
      int count = 0;
      check(curl_multi_poll(driver.get(), nullptr, 0, kPollMilliseconds, nullptr));
      check(curl_multi_perform(driver.get(), &count));
      if (const CURLMsg* end = curl_multi_info_read(driver.get(), &count)) outcome = end->data.result;
    }
    // If 1000 bytes were announced and 600 came, libcurl reports CURLE_PARTIAL_FILE, which counts
    // as an end here. Without an announced length it is a failure.
    const bool ended_well = outcome == CURLE_OK || (outcome == CURLE_PARTIAL_FILE && content_length());
    // A failure waits while there are bytes to hand out: `read` returns those first, and the next
    // call throws. With `unread` empty the loop can only have ended by `outcome`, so it is set
    // here.
    if (unread.empty() && !ended_well) throw Failure(describe_failure(*outcome, error_text));
  }
};

HttpsClient::HttpsClient(std::stop_token stop) {
  // Runs once in the process, even if several threads make their first client together; each
  // client then checks the shared result.
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  check(initialised);
  transfer_ = std::make_unique<Transfer>();
  Transfer& transfer = *transfer_;
  if (!transfer.driver || !transfer.request) check(CURLE_FAILED_INIT);

  transfer.stop = std::move(stop);
  transfer.set(CURLOPT_PROTOCOLS_STR, "https");
  transfer.set(CURLOPT_FOLLOWLOCATION, 1L);
  transfer.set(CURLOPT_MAXREDIRS, kMaxRedirects);
  transfer.set(CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  transfer.set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  transfer.set(CURLOPT_LOW_SPEED_TIME, kSilenceSeconds);
  transfer.set(CURLOPT_NOSIGNAL, 1L);
  transfer.set(CURLOPT_BUFFERSIZE, kBlockBytes);
  transfer.set(CURLOPT_ERRORBUFFER, transfer.error_text);
  transfer.set(CURLOPT_WRITEFUNCTION, append_block);
  transfer.set(CURLOPT_WRITEDATA, &transfer.unread);
  // libcurl copies the string, so it need not outlive this statement.
  if (const auto certificates = environment_variable("SSL_CERT_FILE"))
    transfer.set(CURLOPT_CAINFO, certificates->c_str());
}

// Defaulted here and not in the header, since deleting a `Transfer` needs its full definition.
HttpsClient::HttpsClient(HttpsClient&&) noexcept = default;
HttpsClient::~HttpsClient() = default;

ResponseHead HttpsClient::get(const std::string& url) {
  Transfer& transfer = *transfer_;
  // Cuts off a transfer that is still going on; before the first `get` it does nothing. The old
  // state is cleared after it and before the request is added again, or the wait below would end
  // at once with the last outcome.
  check(curl_multi_remove_handle(transfer.driver.get(), transfer.request.get()));
  transfer.unread.clear();
  transfer.outcome.reset();
  transfer.set(CURLOPT_URL, url.c_str());
  check(curl_multi_add_handle(transfer.driver.get(), transfer.request.get()));
  transfer.wait_for_body_or_end();

  return {static_cast<int>(transfer.info<long>(CURLINFO_RESPONSE_CODE)), transfer.content_type(),
          transfer.content_length()};
}

std::string HttpsClient::read() {
  transfer_->wait_for_body_or_end();
  // After a good end both waits and pieces are over, so each further call returns an empty string
  // at once.
  return std::exchange(transfer_->unread, {});
}

std::string describe_http_status(int status) {
  // HTTP/2 sends no phrase. These are the statuses with which a plain GET request can be refused.
  static const std::map<int, std::string_view> phrases = {
      {300, "Multiple Choices"},
      {301, "Moved Permanently"},
      {302, "Found"},
      {303, "See Other"},
      {304, "Not Modified"},
      {307, "Temporary Redirect"},
      {308, "Permanent Redirect"},
      {400, "Bad Request"},
      {401, "Unauthorized"},
      {402, "Payment Required"},
      {403, "Forbidden"},
      {404, "Not Found"},
      {405, "Method Not Allowed"},
      {406, "Not Acceptable"},
      {407, "Proxy Authentication Required"},
      {408, "Request Timeout"},
      {409, "Conflict"},
      {410, "Gone"},
      {414, "URI Too Long"},
      {421, "Misdirected Request"},
      {422, "Unprocessable Entity"},
      {423, "Locked"},
      {426, "Upgrade Required"},
      {429, "Too Many Requests"},
      {451, "Unavailable For Legal Reasons"},
      {500, "Internal Server Error"},
      {501, "Not Implemented"},
      {502, "Bad Gateway"},
      {503, "Service Unavailable"},
      {504, "Gateway Timeout"},
      {505, "HTTP Version Not Supported"},
      {507, "Insufficient Storage"},
      {508, "Loop Detected"},
      {511, "Network Authentication Required"},
  };
  const auto phrase = phrases.find(status);
  // A status without an entry stands alone: 418 gives "418".
  return phrase == phrases.end() ? std::to_string(status) : fmt::format("{} {}", status, phrase->second);
}

}  // namespace grove
