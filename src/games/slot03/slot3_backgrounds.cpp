/*
 * Switches the landscape and the reels' backdrop to the look of a mode. Neither class remembers
 * its mode, so setting the same one twice plays the landscape's start animation again.
 */
#include "games/slot03/slot3_backgrounds.h"

#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

constexpr std::string_view kNormalMode = "normal";
constexpr float kLoopDelay = 1;

}  // namespace

LUMORA_COMPONENT(Slot3_MainBg);
LUMORA_COMPONENT(Slot3_ReelBg);

void Slot3_MainBg::SetMode(std::string_view mode) {
  Skeleton& back = *GetNode().Find("BackAni")->Get<Skeleton>();
  const bool isNormal = mode == kNormalMode;
  back.Reset();
  back.Play(isNormal ? "normal_bg_start" : "free_bg_start");
  // Queued behind the start animation, which therefore has to be played first.
  back.QueueLoop(isNormal ? "normal_bg_loop" : "free_bg_loop", kLoopDelay);
}

void Slot3_ReelBg::SetMode(std::string_view mode) {
  ShowEither(mode == kNormalMode, GetNode().Find("Normal"), GetNode().Find("Freegame"));
}

}  // namespace lumora
