#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace lumora {

// Which edition of a bundle is meant: the SHA-256 of its file in hexadecimal, or a version number.
// With neither, a bundle is not cached.
using BundleVersion = std::variant<std::monostate, std::string, int>;

// Downloaded bundles on disk; a service. A bundle's name is the last part of its URL. Trouble with
// the disk is logged and costs only another download.
class BundleCache {
 public:
  BundleCache();

  // An entry goes when it has not been used for this long.
  void SetExpirySeconds(int64_t seconds);
  // Beyond this the entries that were used longest ago go.
  void SetMaxBytes(uint64_t bytes);

  bool Has(const std::string& url, const BundleVersion& version) const;
  // Counts as a use.
  std::optional<std::string> Read(const std::string& url, const BundleVersion& version);
  void Store(const std::string& url, const BundleVersion& version, std::string_view bytes);

  // These are false when something could not be removed.
  bool Clear();
  bool ClearAllVersions(const std::string& name);
  bool ClearOtherVersions(const std::string& name, const std::string& keptHash);
  bool Remove(const std::string& url, const BundleVersion& version);

 private:
  // None for what cannot be cached, which includes every name that would lead out of the folder.
  std::optional<std::string> PathOf(const std::string& url, const BundleVersion& version) const;
  bool HasExpired(int64_t lastUse) const;
  void Trim();

  std::string m_folder;
  int64_t m_expirySeconds = INT64_MAX;
  uint64_t m_maxBytes = UINT64_MAX;
};

}  // namespace lumora
