/*
 * Splits a URL with curl's own parser and tells whether its host is this machine.
 */
#include "platform/net/url.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>

namespace lumora {
namespace {

std::string Component(CURLU* url, CURLUPart which, unsigned flags = 0) {
  char* text = nullptr;
  // A part that the URL lacks becomes an empty string.
  if (curl_url_get(url, which, &text, flags) != CURLUE_OK) return {};
  return std::unique_ptr<char, decltype(&curl_free)>(text, curl_free).get();
}

}  // namespace

std::optional<Url> Url::Parse(const std::string& text) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  // The flag lets schemes that curl cannot transfer parse too, so callers can tell them from a
  // malformed URL.
  if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
      CURLUE_OK)
    return std::nullopt;
  Url url{.scheme = Component(parsed.get(), CURLUPART_SCHEME),
          .host = Component(parsed.get(), CURLUPART_HOST),
          .path = Component(parsed.get(), CURLUPART_PATH, CURLU_URLDECODE),
          .query = Component(parsed.get(), CURLUPART_QUERY)};
  if (url.host.empty() || !url.path.starts_with('/')) return std::nullopt;
  return url;
}

bool Url::IsLoopback() const {
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) == 1)
    return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
  // Compared as text without a name lookup, so another name for this machine does not count. Curl
  // keeps the brackets of an IPv6 host.
  return host == "localhost" || host == "[::1]";
}

}  // namespace lumora
