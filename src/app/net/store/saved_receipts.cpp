/*
 * Keeps receipts as files in one folder, each named by the SHA-256 of its text. The content gives
 * the path, so adding and removing need no index.
 */
#include "app/net/store/saved_receipts.h"

#include <stdexcept>

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/device/host.h"
#include "platform/scene/service.h"

namespace lumora::SavedReceipts {
namespace {

constexpr std::string_view kExtension = ".receipt";

std::string Folder() { return Service<Host>().PersistentDataFolder() + "/Receipts/"; }

// The same receipt gives the same path, so adding it twice leaves one file.
std::string PathOf(const std::string& receipt) {
  return Folder() + ToHex(crypto::Sha256(receipt)) + std::string(kExtension);
}

// Only a `std::runtime_error` becomes false and a log line; other exceptions pass through.
template <class Change>
bool TryToChange(Change change) {
  try {
    change();
    return true;
  } catch (const std::runtime_error& failure) {
    LogError(std::string("Saved receipts: ") + failure.what());
    return false;
  }
}

}  // namespace

std::vector<std::string> All() {
  std::vector<std::string> receipts;
  for (const std::string& name : files::ListFiles(Folder())) {
    if (!name.ends_with(kExtension)) continue;
    // A file for which `Read` gives nothing is left out, and the rest are still returned.
    if (auto receipt = files::Read(Folder() + name)) receipts.push_back(std::move(*receipt));
  }
  return receipts;
}

bool Add(const std::string& receipt) {
  return TryToChange([&] { files::Write(PathOf(receipt), receipt); });
}

void Remove(const std::string& receipt) {
  TryToChange([&] { files::Remove(PathOf(receipt)); });
}

}  // namespace lumora::SavedReceipts
