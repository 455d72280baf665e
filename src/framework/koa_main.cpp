/*
 * Starts the bundle, popup and sound services in that order, once per run. Both Init overloads
 * lead to Start and differ in whether the popups take the global resolution or the one passed in.
 */
#include "framework/koa_main.h"

#include "framework/bundles/asset_bundle_manager.h"
#include "framework/popups/popup_manager.h"
#include "framework/sound/sound_manager.h"

namespace lumora::KoaMain {
namespace {

constexpr int kEffectChannels = 20;

struct State {
  bool isInitialized = false;
};

void Start(const std::string& popupLayer, bool assetBundleSimulationMode, bool useGlobalResolution,
           ResolutionMode resolutionMode, Vec2 resolutionSize) {
  // The flag is set before the work, so a nested call returns at once and IsInitialized is already
  // true while the services start. Arguments of later calls are ignored.
  if (std::exchange(Service<State>().isInitialized, true)) return;
  AssetBundleManager::Instance().Init(assetBundleSimulationMode);
  PopupManager::Instance().Init(popupLayer, useGlobalResolution, resolutionMode, resolutionSize);
  SoundManager::Instance().Init(kEffectChannels);
}

}  // namespace

void Init(const std::string& popupLayer, bool assetBundleSimulationMode) {
  Start(popupLayer, assetBundleSimulationMode, true, ResolutionMode::FIX_HEIGHT, {});
}

void Init(ResolutionMode resolutionMode, Vec2 resolutionSize, const std::string& popupLayer,
          bool assetBundleSimulationMode) {
  Start(popupLayer, assetBundleSimulationMode, false, resolutionMode, resolutionSize);
}

bool IsInitialized() { return Service<State>().isInitialized; }

}  // namespace lumora::KoaMain
