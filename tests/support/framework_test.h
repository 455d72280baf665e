#pragma once

#include <map>
#include <string>

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/koa_main.h"
#include "platform/assets/archive.h"
#include "tests/support/ui_test.h"

namespace lumora {

// A run in which the slot framework's services are started, as the application starts them.
class FrameworkTest : public UiTest {
 protected:
  FrameworkTest() { StartFramework(); }

  static void StartFramework() {
    Resolution::Init(ResolutionMode::FIX_HEIGHT, 1334, 750);
    KoaMain::Init();
  }

 public:
  // Makes a bundle of files that are given as texts known to the `AssetBundleManager`.
  static void RegisterBundle(const std::string& name,
                             const std::map<std::string, std::string>& files) {
    const auto bundle = std::make_shared<Bundle>(name, Archive::Pack(files));
    AssetBundleManager::Instance().AddAssetBundleInfo(name, bundle, bundle->Names());
  }
};

}  // namespace lumora
