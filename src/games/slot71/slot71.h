#pragma once

#include <string>
#include <vector>

#include "app/core/model/win_type.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/engine/reels/reel_acc_effect.h"

namespace lumora {

class Image;
class ParticleEmitter;
class Skeleton;
class Slot71_JackpotHUD;
class Sprite;

// Lanternfall Canyon: five reels under a canyon of paper lanterns. A reel whose entry of the
// answer is 0 turns again by itself while the others stand, dimmed and marked, and the lanterns
// that land are counted through the whole run: five to nine of them win one of five jackpots. Three
// moons on the middle reels start free spins, and a lantern mystery shows the answer's symbol.
class Slot71 final : public VeskSlotMachine {
 public:
  static constexpr int m_MysterySymbolID = 0x10000;
  static constexpr int kReels = 5;
  static constexpr int kLeastJackpotCount = 5;  // Of jackpot symbols, for the smallest jackpot.
  static constexpr int kPopupJackpotCount = 9;  // From here the jackpot popup shows the jackpot.

  // The jackpot of a result, read from its last pay that counts jackpot symbols.
  struct JackpotInfo {
    int bucks = -1;
    Coins pay = 0;
    Coins prog = 0;
    Coins orig = 0;  // pay - prog

    friend bool operator==(const JackpotInfo&, const JackpotInfo&) = default;
  };

  // The reels that turn again by themselves after a result: those whose entry of `extras[0..4]` is
  // 0. An entry that the answer leaves out turns nothing.
  static std::vector<int> StaticReelsOf(const Extras& extras);
  // Whether the teaser plays, for a draw of 0 to 99 and the class of the result's win.
  struct TeaserCase {
    int draw = 0;
    WinType winType = WinType::NORMAL;
    bool inFreeSpins = false;
    bool freeSpinStart = false;
    bool extraFreeSpinStart = false;
  };
  static bool ChoosesTeaser(const TeaserCase& c);
  // Whether a jackpot symbol landing on `reelIndex` counts, with `onReel` of them on that reel and
  // `countedBefore` counted by the reels that landed before it.
  static bool CountsJackpotSymbol(int reelIndex, int onReel, int countedBefore);

  void Bind(Binder& b) override;

  JackpotInfo GetJackpotWinCoin();
  // The first pay that names a jackpot (1 to 5) gives that jackpot its new amount.
  void UpdateJackpotProgressNumber();

  // For the tests.
  const std::vector<int>& staticReels() const { return m_StaticReel; }
  int jackpotCount() const { return m_JackpotCount; }
  bool isRespinning() const { return m_IsRespin; }
  bool randomFeatureTriggered() const { return m_RandomFeatureTrigger; }

  using VeskSlotMachine::OpenFreespinsResultPopup;
  Routine OpenFreespinsResultPopup() override;
  Routine OpenExtraPopup() override;
  Routine OpenFreeGamePopup() override;

 protected:
  void OnSlotMachineEnter() override;
  void OnChangeMode(const std::string& mode) override;
  RunPopups GetRunPopups() const override;

  Routine IdleState() override;
  Routine SpinState() override;
  Routine EndSpinState() override;
  Routine ResultState() override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;

  void PlayIntroSFX() override;
  void PlayScatterHitSFX() override;

 private:
  Routine DelayedPlayNormalBGM();
  Routine ShowRespinEffect();
  Routine JackpotRoutine();
  Routine CheckRandomFeature();
  Routine TurnOffHighlightPanel();

  // The class of a win against the total bet, by the slot scene's thresholds.
  WinType WinTypeOf(Coins win);
  void ResetForNextSpin();
  void LandScatter(Symbol& symbol, int reelIndex, bool chainCounts, bool& waits);
  void SetReelAccType(ReelAccEffect::ReelAccType type);

  // Set in the template.
  Ref<Sprite> m_NormalReel;
  Ref<Sprite> m_BonusReel;
  Ref<Image> m_TitieBG;  // Behind the title, on the front canvas.
  std::vector<Ref<Sprite>> m_RespinDimmed;
  Ref<Skeleton> m_TitleAni;
  Ref<Skeleton> m_BgEffectAni;
  Ref<Skeleton> m_ReelEffectAni;
  Ref<Skeleton> m_NormalReelEffectAni;
  std::vector<Ref<Skeleton>> m_ReelEffect;
  Ref<Slot71_JackpotHUD> jackpotHUD;
  Ref<Node> m_RandomFeatureEffect;
  Ref<ParticleEmitter> m_RandomFeatureReelEffect;
  Ref<ParticleEmitter> m_RandomFeatureReelEffectHD;
  std::vector<Ref<Node>> m_ReelRespinEffect;
  Ref<ReelAccEffect> m_ReelAccEffect;
  float m_FreespinTransDelay = 0;
  float m_RandomFeatureDelay = 0;
  float m_NoHitDelay = 0;

  // Of the run.
  std::vector<int> m_StaticReel;
  std::vector<Ref<Symbol>> m_WaittingScatterSymList;
  std::vector<Ref<Symbol>> m_WaittingJackpotSymList;
  JackpotInfo m_JackpotWinInfo;
  int m_ScatterContinuous = 0;
  int m_JackpotCount = 0;
  bool m_IsScatterContinue = false;
  bool m_IsRespin = false;
  bool m_RandomFeatureTrigger = false;
  bool m_StopAni = false;
};

}  // namespace lumora
