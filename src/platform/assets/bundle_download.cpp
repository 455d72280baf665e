#include "platform/assets/bundle_download.h"

#include <utility>

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/net/url.h"
#include "platform/scene/service.h"

namespace lumora {

BundleDownload::BundleDownload(std::string url, BundleVersion version)
    : Download(std::move(url)), m_version(std::move(version)) {}

std::shared_ptr<BundleDownload> BundleDownload::Start(std::string url, BundleVersion version) {
  const std::shared_ptr<BundleDownload> download(
      new BundleDownload(std::move(url), std::move(version)));
  if (download->TakeFromCache())
    download->FinishNextFrame();
  else
    download->Send({.url = download->Url()});
  return download;
}

std::shared_ptr<Bundle> BundleDownload::GetBundle() {
  if (!IsDone() || !m_bundle) return nullptr;
  if (!std::exchange(m_handedOver, true)) m_bundle->Load();
  return m_bundle;
}

bool BundleDownload::TakeFromCache() {
  auto& cache = Service<BundleCache>();
  auto bytes = cache.Read(Url(), m_version);
  if (!bytes) return false;
  try {
    Open(std::move(*bytes));
    return true;
  } catch (const Fault& damage) {
    LogWarning("The cached copy of " + Url() + " is dropped: " + damage.what());
    cache.Remove(Url(), m_version);
    return false;
  }
}

void BundleDownload::Accept(const std::string& body) {
  Open(body);
  Service<BundleCache>().Store(Url(), m_version, body);
}

void BundleDownload::Open(std::string bytes) {
  const auto* hash = std::get_if<std::string>(&m_version);
  if (hash && *hash != ToHex(crypto::Sha256(bytes))) throw Fault("its SHA-256 hash does not match");
  m_bundle =
      std::make_shared<Bundle>(lumora::Url::Parse(Url()).value().FileName(), std::move(bytes));
}

}  // namespace lumora
