#pragma once

#include "app/core/developer/option_container.h"

// The pages of the options panel that every scene has.
namespace lumora {

enum class VSyncEnum { None, EveryVBlank, EverySecodnsVBlank };
enum class AntiAliasingEnum { Disable = 0, Multi2x = 2, Multi4x = 4, Multi8x = 8 };
enum class TextuerQualityEnum { FullRes, HalfRes, QuaterRes, EighthRes };

// The wishes for a renderer with more than one quality; a service. Ours has one, and reads none.
struct QualityWishes {
  int level = 0;
  VSyncEnum vSync = VSyncEnum::None;
  AntiAliasingEnum antiAliasing = AntiAliasingEnum::Disable;
  TextuerQualityEnum textures = TextuerQualityEnum::FullRes;
};

class DefaultOptions final : public OptionContainer {
 public:
  std::vector<DebugOption> Options() override;

  static std::string BuildVersion();
  static std::string DeployType();
  static int vSyncCount();
  static void DeleteAllDeviceData();
};

class PerformanceOption final : public OptionContainer {
 public:
  std::vector<DebugOption> Options() override;

  void SetQualityLevel(int level);
  static int CurrentFrame();
  void SetTargetFrame30() { SetTargetFrame(30); }
  void SetTargetFrame60() { SetTargetFrame(60); }

 private:
  void SetTargetFrame(int framesPerSecond);
};

}  // namespace lumora
