/*
 * Supplies two pages of the developers' panel: one reads build facts and can delete the saved
 * data, the other changes quality and frame rate settings. Options describes the rows as
 * functions, which the panel calls when it draws a row or its button is pressed. Both pages use
 * the same QualityWishes service. SetQualityLevel and SetTargetFrame raise OnPropertyChanged,
 * which makes the panel read its values again.
 */
#include "app/core/developer/general_options.h"

#include "app/framework/settings/project_info.h"
#include "app/net/user/save_data.h"
#include "platform/scene/clock.h"
#include "platform/scene/service.h"

namespace lumora {
namespace {
// The button steps through 0, 1 and 2 and then returns to 0, as (2 + 1) % 3 is 0.
constexpr int kQualityLevels = 3;
}

std::vector<DebugOption> DefaultOptions::Options() {
  return {
      {.name = "BuildVersion", .read = BuildVersion},
      {.name = "DeployType", .read = DeployType},
      {.name = "vSyncCount", .read = [] { return std::to_string(vSyncCount()); }},
      {.name = "DeleteAllDeviceData", .press = DeleteAllDeviceData},
  };
}

std::string DefaultOptions::BuildVersion() {
  return "Build " + ProjectInfo::Instance()->FullVersion();
}
std::string DefaultOptions::DeployType() { return ProjectInfo::Instance()->deployType; }
// Shows the enumerator's number, so EveryVBlank reads as 1; reordering VSyncEnum would change it.
int DefaultOptions::vSyncCount() { return static_cast<int>(Service<QualityWishes>().vSync); }
void DefaultOptions::DeleteAllDeviceData() { SaveData::DeleteAll(); }

std::vector<DebugOption> PerformanceOption::Options() {
  using enum VSyncEnum;
  using enum AntiAliasingEnum;
  using enum TextuerQualityEnum;
  // The rows capture this by reference, so they read and change the service itself and not a copy.
  QualityWishes& wishes = Service<QualityWishes>();
  return {
      {.name = "QualityLevel",
       .read = [&wishes] { return std::to_string(wishes.level); },
       .press = [this, &wishes] { SetQualityLevel((wishes.level + 1) % kQualityLevels); }},
      DebugOption::Choice("vSynkType", wishes.vSync, {None, EveryVBlank, EverySecodnsVBlank}),
      DebugOption::Choice("antiAliasing", wishes.antiAliasing,
                          {Disable, Multi2x, Multi4x, Multi8x}),
      DebugOption::Choice("TextureQuality", wishes.textures,
                          {FullRes, HalfRes, QuaterRes, EighthRes}),
      {.name = "CurrentFrame", .read = [] { return std::to_string(CurrentFrame()); }},
      {.name = "SetTargetFrame30", .press = [this] { SetTargetFrame30(); }},
      {.name = "SetTargetFrame60", .press = [this] { SetTargetFrame60(); }},
  };
}

void PerformanceOption::SetQualityLevel(int level) {
  Service<QualityWishes>().level = level;
  // These are row names from Options, so a name changed there has to change here too.
  for (const char* option : {"vSynkType", "antiAliasing", "TextureQuality"})
    OnPropertyChanged.Raise(option);
}

// The rate asked for, not a measured one.
int PerformanceOption::CurrentFrame() { return Clock::TargetFrameRate(); }

void PerformanceOption::SetTargetFrame(int framesPerSecond) {
  Clock::SetTargetFrameRate(framesPerSecond);
  OnPropertyChanged.Raise("CurrentFrame");
}

}  // namespace lumora
