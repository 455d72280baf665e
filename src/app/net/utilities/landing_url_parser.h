#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lumora {

// The link that opened the application. It starts empty: the platform is launched without one, and
// links arrive later from Facebook, the attribution service or a push message.
class LandingURLParser {
 public:
  // A link without a query keeps the parameters of the one before.
  void Parse(std::string_view url);
  // Of a repeated key the first value holds.
  void Add(std::string key, std::optional<std::string> value);
  std::optional<std::string> Get(std::string_view key) const;

  std::string FullURL;    // Unescaped.
  std::string DomainURL;  // Up to the query, without a trailing "/".

 private:
  std::map<std::string, std::optional<std::string>, std::less<>> m_parameters;
};

}  // namespace lumora
