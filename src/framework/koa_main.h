#pragma once

#include <string>

#include "framework/screen/resolution.h"

// Starts the slot framework's services: the bundle registry, the popups and the sound. Only the
// first call of a run does anything.
namespace lumora::KoaMain {

// The popups follow the global design resolution.
void Init(const std::string& popupLayer = "Popup", bool assetBundleSimulationMode = true);
void Init(ResolutionMode resolutionMode, Vec2 resolutionSize,
          const std::string& popupLayer = "Popup", bool assetBundleSimulationMode = true);

bool IsInitialized();

}  // namespace lumora::KoaMain
