/*
 * Splits a link into its address and its query parameters, which callers then look up by key.
 * `Parse` replaces the earlier parameters only when the new link has a query, and `Add` can also
 * put in single ones from outside.
 */
#include "app/net/utilities/landing_url_parser.h"

#include "app/framework/extensions/string_extension.h"
#include "framework/text/string_util.h"
#include "platform/base/encoding.h"

namespace lumora {

using StringUtil::Split;
using StringUtil::Trim;

void LandingURLParser::Parse(std::string_view url) {
  if (url.empty()) return;
  FullURL = UrlUnescape(url);
  const auto halves = Split(FullURL, '?');
  DomainURL = StringExtension::RemoveLastSlash(halves[0]);
  // By now both URL fields already belong to the new link; only the parameters are left as they
  // were.
  if (halves.size() < 2 || Trim(halves[1]).empty()) return;

  m_parameters.clear();
  for (const std::string_view piece : Split(Trim(halves[1]), '&')) {
    const auto parts = Split(piece, '=');
    if (parts.size() == 1) Add(std::string(piece), std::nullopt);
    if (parts.size() == 2) Add(std::string(parts[0]), std::string(parts[1]));
    // Of three parts the first is dropped: "x=key=value" is stored as "key" with "value". Pieces
    // with four or more parts are ignored.
    if (parts.size() == 3) Add(std::string(Trim(parts[1])), std::string(Trim(parts[2])));
  }
}

void LandingURLParser::Add(std::string key, std::optional<std::string> value) {
  if (!key.empty()) m_parameters.emplace(std::move(key), std::move(value));
}

std::optional<std::string> LandingURLParser::Get(std::string_view key) const {
  const auto found = m_parameters.find(key);
  // A key without a value and an unknown key both give nothing.
  return found == m_parameters.end() ? std::nullopt : found->second;
}

}  // namespace lumora
