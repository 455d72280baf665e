#pragma once

#include <string>
#include <vector>

#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"

namespace lumora {

class Node;
class ParticleEmitter;
class Skeleton;
class Sprite;

// Thousand Petal Grove: five reels under a blossoming tree. A bud (the mystery) opens into the
// symbol that the answer names, the server plants multiplier blossoms on the board, and a respin
// holds every reel that shows a blossom while the others spin again. Three seeds on the middle
// reels start free spins, in which the grove blooms.
class Slot77 final : public VeskSlotMachine {
 public:
  static constexpr int mysterySymbolID = 65536;
  // The blossoms: a plain one, and those that multiply by 2, 3, 5 and 10. A reel that shows one
  // is held through a respin.
  static constexpr int kPlainBlossom = 1024;
  static constexpr int kMultiplierBlossoms[] = {2048, 4096, 8192, 16384};
  static bool IsHeldSymbol(int id);
  static bool IsMultiplierSymbol(int id);

  void Bind(Binder& b) override;

  using VeskSlotMachine::Spin;
  // During a respin a request for every reel is refused: the idle state spins the open ones.
  void Spin(SpinOptions options) override;

  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  using VeskSlotMachine::OpenFreespinsResultPopup;
  // The end of a run, with its board transitions and its payout.
  Routine OpenFreespinsResultPopup() override;

  // For the tests.
  float resultDelayOf() const { return resultDelay; }
  bool placedMultipliers() const { return _isMultiSym; }
  Coins totWin() const { return _totWin; }
  const std::vector<Ref<Skeleton>>& stickyAnimations() const { return stickyAnimationList; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;
  RunPopups GetRunPopups() const override;

  Routine EnterState() override;
  Routine IdleState() override;
  Routine ResultState() override;
  WinAmounts WinAmountsOf(const SpinResult& result) const override;
  WinAmounts AmountsBeforeMultipliers(const SpinResult& result) const override;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;

  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void PlayScatterHitSFX() override;

 private:
  Routine ShowIntro();
  // Holds the reels that show a blossom, and spins the others.
  Routine SpinOpenReels();
  void showStickyRowAnimation(int reel);
  void hideStickyRowAnimation();
  void symbolChangeState(bool placed);
  void symbolChangeNormalState();
  // Plants the multiplier blossoms of `extras` on their cells. Tells whether it planted any.
  bool PlaceMultiplierSymbols(const SpinResult& result);
  // The big win of a result with blossoms, after their count.
  Routine CelebrateMultipliedBigWin(SpinResult result, Coins win);
  Routine OpenFreespinResultPopup(Coins coins);
  void SetFlowerSkins(std::string_view skin);
  void ShowBonusLook(bool bonus);

  // Set in the template.
  Ref<Sprite> normalReelBG;
  Ref<Sprite> bonusReelBG;
  Ref<Skeleton> bgAnimation;
  Ref<Skeleton> transitionAnimation;
  Ref<Skeleton> leftFlowerAnimation;
  Ref<Skeleton> rightFlowerAnimation;
  std::vector<Ref<Skeleton>> stickyAnimationList;
  std::vector<Ref<Sprite>> stickyBGNormal;
  std::vector<Ref<Sprite>> stickyBGBonus;
  Ref<ParticleEmitter> seedEffectLeft;
  Ref<ParticleEmitter> seedEffectRight;
  float introDelayTime = 1;
  float bonusGameIntroDelayTime = 1;
  float bonusGameOutroDelayTime = 1;
  float freespinResultIntroDelayTime = 1;
  float freespinResultOutroDelayTime = 1;
  float stickyAnimationTime = 1;
  float stickyBeforeDelay = 0.5f;

  // Of a spin.
  float resultDelay = 0;
  LandingCue m_seeds;  // Counts the spin's seeds, reel by reel.
  bool _isMultiSym = false;
  Coins _totWin = 0;
  bool m_isOnIntro = false;
};

}  // namespace lumora
