#include "platform/assets/bundle_cache.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/device/host.h"
#include "platform/net/url.h"
#include "platform/scene/clock.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {

template <class Action>
bool Attempt(Action action) {
  try {
    action();
    return true;
  } catch (const std::runtime_error& error) {
    LogWarning(error.what());
    return false;
  }
}

bool RemovePath(const std::string& path) {
  return Attempt([&] { files::Remove(path); });
}

// A file's modification time records its last use.
void MarkUsed(const std::string& path) {
  Attempt([&] { files::SetModifiedAt(path, Calendar::UnixSeconds()); });
}

std::string EntryName(const std::string& url, const BundleVersion& version) {
  if (const auto* hash = std::get_if<std::string>(&version)) return *hash;
  // A number, unlike a hash, means something only together with its URL.
  if (const auto* number = std::get_if<int>(&version))
    return fmt::format("v{}-{}", *number, ToHex(crypto::Sha256(url)));
  return {};
}

}  // namespace

BundleCache::BundleCache() : m_folder(Service<Host>().DataFolder() + "/cache/bundles") {}

void BundleCache::SetExpirySeconds(int64_t seconds) {
  m_expirySeconds = seconds;
  Trim();
}

void BundleCache::SetMaxBytes(uint64_t bytes) {
  m_maxBytes = bytes;
  Trim();
}

bool BundleCache::Has(const std::string& url, const BundleVersion& version) const {
  const auto path = PathOf(url, version);
  const auto lastUse = path ? files::ModifiedAt(*path) : std::nullopt;
  return lastUse && !HasExpired(*lastUse);
}

std::optional<std::string> BundleCache::Read(const std::string& url, const BundleVersion& version) {
  if (!Has(url, version)) return std::nullopt;
  const std::string path = *PathOf(url, version);
  MarkUsed(path);
  return files::Read(path);
}

void BundleCache::Store(const std::string& url, const BundleVersion& version,
                        std::string_view bytes) {
  const auto path = PathOf(url, version);
  if (!path || bytes.size() > m_maxBytes) return;
  if (Attempt([&] { files::Write(*path, bytes); })) MarkUsed(*path);
  Trim();
}

bool BundleCache::Clear() { return RemovePath(m_folder); }

bool BundleCache::ClearAllVersions(const std::string& name) {
  return files::IsPlainName(name) && RemovePath(m_folder + "/" + name);
}

bool BundleCache::ClearOtherVersions(const std::string& name, const std::string& keptHash) {
  if (!files::IsPlainName(name)) return false;
  const std::string folder = m_folder + "/" + name + "/";
  bool cleared = true;
  for (const std::string& entry : files::ListFiles(folder))
    if (entry != keptHash) cleared &= RemovePath(folder + entry);
  return cleared;
}

bool BundleCache::Remove(const std::string& url, const BundleVersion& version) {
  const auto path = PathOf(url, version);
  return !path || RemovePath(*path);
}

std::optional<std::string> BundleCache::PathOf(const std::string& url,
                                               const BundleVersion& version) const {
  const std::string name = Url::Parse(url).value_or(Url{}).FileName();
  const std::string entry = EntryName(url, version);
  if (!files::IsPlainName(name) || !files::IsPlainName(entry)) return std::nullopt;
  return m_folder + "/" + name + "/" + entry;
}

bool BundleCache::HasExpired(int64_t lastUse) const {
  return Calendar::UnixSeconds() - lastUse > m_expirySeconds;
}

void BundleCache::Trim() {
  std::vector<std::pair<int64_t, std::string>> entries;
  for (const std::string& entry : files::ListFilesBelow(m_folder)) {
    const std::string path = m_folder + "/" + entry;
    entries.emplace_back(files::ModifiedAt(path).value_or(0), path);
  }
  std::ranges::sort(entries, std::greater());

  uint64_t total = 0;
  for (const auto& [lastUse, path] : entries) {
    total += files::Size(path).value_or(0);
    if (total > m_maxBytes || HasExpired(lastUse)) RemovePath(path);
  }
}

}  // namespace lumora
