// What the machine's template shows around the reels.

#include "framework/counting/animated_number_count.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "slot/app/controls/slot_bottom_ui.h"
#include "slot/kit/displays/dropping_instant_win_hud.h"
#include "slot/kit/displays/jackpot_hud.h"

namespace lumora {
namespace {

// The jackpots from level 9 down. A new amount is written while its text is dimmed, and a twin
// flashes the old one over it.
class Slot9_JackpotHUD final : public JackpotHUD {
 public:
  void Bind(Binder& b) override {
    JackpotHUD::Bind(b);
    b.Field("m_FlashTxtArray", m_FlashTxtArray);
    b.Field("nTerm", nTerm);
  }

 private:
  static constexpr float kDimmedAlpha = 0.3f;
  static constexpr float kFlashAlpha = 0.8f;

  void ShowAmount(int tier, Coins amount, bool /*isFirst*/) override {
    const Ref<AnimatedNumberCount> main = m_JackpotAncArray[tier];
    const Ref<AnimatedNumberCount> flash = m_FlashTxtArray.at(tier);
    StartRoutine(setJackpotText(main, flash, static_cast<int64_t>(amount)));
    WonAni(main->GetNode().GetOrAdd<CanvasGroup>(), flash->GetNode().GetOrAdd<CanvasGroup>());
  }

  Routine setJackpotText(Ref<AnimatedNumberCount> main, Ref<AnimatedNumberCount> flash,
                         int64_t nJackpotPrize) {
    co_await Seconds(nTerm);
    main->SetNumber(nJackpotPrize, false);
    co_await Seconds(nTerm);
    flash->SetNumber(nJackpotPrize, false);
  }

  void WonAni(CanvasGroup& main, CanvasGroup& flash) {
    flash.SetAlpha(0);
    Sequence(this)
        .Append(FadeTo(main, kDimmedAlpha, nTerm))
        .Append(FadeTo(flash, kFlashAlpha, 0))
        .Append(FadeTo(main, 1, nTerm))
        .Append(FadeTo(flash, 0, 0));
  }

  std::vector<Ref<AnimatedNumberCount>> m_FlashTxtArray;
  float nTerm = 0.3f;
};

// Keeps its own time, whatever the machine asks for.
class Slot9_InstantWinCoinHUD final : public DroppingInstantWinHUD {
 public:
  Slot9_InstantWinCoinHUD() { delayTime = kHideAfterDropSeconds; }

  void ShowInstantWinCoins(Coins coins, float /*durationTime*/) override {
    ShowAndDrop(coins, kCountSeconds, /*dropAfter=*/kCountSeconds);
  }

 private:
  static constexpr float kCountSeconds = 2.5f;
  static constexpr float kHideAfterDropSeconds = 1.5f;
};

// Names that a template of this game may use. They add no behaviour.
class Slot9_BottomUI final : public SlotBottomUI {};
class Slot9_SfxPlayer final : public Component {};

}  // namespace

LUMORA_COMPONENT(Slot9_JackpotHUD);
LUMORA_COMPONENT(Slot9_InstantWinCoinHUD);
LUMORA_COMPONENT(Slot9_BottomUI);
LUMORA_COMPONENT(Slot9_SfxPlayer);

}  // namespace lumora
