#pragma once

#include "platform/assets/bundle.h"
#include "platform/assets/bundle_cache.h"
#include "platform/assets/download.h"

namespace lumora {

// With a version, the bundle comes from the `BundleCache` or goes into it. An answer that is no
// bundle, or not the one that a hash names, is refused and not cached.
class BundleDownload final : public Download {
 public:
  static std::shared_ptr<BundleDownload> Start(std::string url, BundleVersion version = {});

  // Loads the bundle on the first call. None before the download is done and when it failed.
  std::shared_ptr<Bundle> GetBundle();

 private:
  BundleDownload(std::string url, BundleVersion version);

  bool TakeFromCache();
  void Accept(const std::string& body) override;
  void Open(std::string bytes);

  BundleVersion m_version;
  std::shared_ptr<Bundle> m_bundle;
  bool m_handedOver = false;
};

}  // namespace lumora
