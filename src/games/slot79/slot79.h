#pragma once

#include <string>
#include <vector>

#include "app/core/model/win_type.h"
#include "framework/counting/animated_number_count.h"
#include "platform/audio/sound_clip.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"
#include "slot/kit/sound/sound_while_shown.h"

namespace lumora {

class CanvasGroup;
class Skeleton;
class Slot79_Bonus;
class Slot79_HitCoins;
class Slot79_MainBg;
class Slot79_ReelBg;

// Jade Coin Parade: coins that the server lays on the board are struck one by one, each counting
// its worth into a big coin before the whole win shows; the jackpot's coins open the jackpot
// instead. Dragons and wilds in many lines hold the last reels back, and a good sign now and then
// holds the first; bonus coins in a row start free spins, which more of them extend.
class Slot79 final : public VeskSlotMachine {
 public:
  static constexpr char SLOT_FREESPINS_POPUP_ID[] = "Slot79FreespinsPopup";
  static constexpr char SLOT_EXTRA_POPUP_ID[] = "Slot79ExtraPopup";
  static constexpr char SLOT_TOTAL_POPUP_ID[] = "Slot79TotalPopup";
  static constexpr char SLOT_BONUS_POPUP_ID[] = "Slot79BonusPopup";
  static constexpr char SLOT_RANDOM_POPUP_ID[] = "Slot79RandomPopup";

  // The coin grades by their worth.
  static constexpr int64_t kAwesomeCoin = 888;
  static constexpr int64_t kGreatCoin = 188;

  const int HIGH3_SYMBOL_ID = 512;
  const int WILD_SYMBOL_ID = 2048;

  // The high-symbol teaser: pays with three or four high symbols or wilds, counted on the board.
  struct HighSymbolFlags {
    bool threeOfKind = false;
    bool fourOfKind = false;
    bool operator==(const HighSymbolFlags&) const = default;
  };
  static HighSymbolFlags HighSymbolFlagsOf(const SpinResult& result, bool isBigWin);
  // What the good-sign teaser is decided on: a draw from 0 to 99, the spin's win class, whether it
  // is a free spin after the run's first, either high-symbol flag and the coins on the board.
  struct GoodSignCase {
    int draw = 0;
    WinType winType = WinType::NORMAL;
    bool inFreeSpins = false;
    bool highSymbols = false;
    int coins = 0;
  };
  static bool FiresGoodSign(const GoodSignCase& c);

  void Bind(Binder& b) override;

  bool Is3ofKindByHigh3() const { return m_Is3ofKindByHigh3; }
  bool Is4ofKindByHigh3() const { return m_Is4ofKindByHigh3; }
  bool goodSignTriggered() const { return bGoodSignTrigger; }
  bool isIntroPending() const { return slotIntro; }

  // The coins on the board of the spin at hand; 0 without `extras`.
  int GetCountHitBonus() const;
  // The high-symbol teaser flags of the spin at hand.
  void CheckAmazingWin();
  // The good-sign teaser, on the client's own dice.
  void CheckRandomFeature();
  // The symbol of an `extras` cell, whose rows count from the top; none outside the board.
  Ref<Symbol> GetSymbolByExtraIndex(int index) const;

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  void OnChangeMode(const std::string& mode) override;

  Routine EnterState() override;
  Routine EndSpinState() override;
  Routine ResultState() override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void HitSymbols(const RowsByReel& hitIndexList, bool showHighlightSymbols = true,
                  int stateIndex = 0, int otherIndex = 0,
                  bool ignoreStickySymbols = false) override;

  RunPopups GetRunPopups() const override;
  Routine OpenFreeGamePopup() override;
  Routine OpenExtraPopup() override;
  Routine ShowExtraSymbols() override;
  bool ReportsExtraSymbolProgress() const override { return false; }
  using VeskSlotMachine::OpenFreespinsResultPopup;
  Routine OpenFreespinsResultPopup() override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;

  void PlayNormalBGM() override;
  void PlayFreespinBGM() override;
  void PlayIntroSFX() override;
  void PlaySpinSFX() override;
  void PlayStopSFX() override;
  void PlayScatterHitSFX() override;
  void PlayExtraSFX() override;

 private:
  Routine PlayIntro();
  Routine DelayedPlayNormalBGM();
  Routine ShowReelController(bool show, float duration);
  Routine OpenBonusPopup(float delayTime, float duration);
  Routine PlayHitTheCoin();
  Routine CeremonyHitTheCoin(float duration);
  Routine ShowInstantBonusWinCoin(SpinResult result);
  Routine PlayRandomFeatureAnimation();
  Routine CoinBonus(SpinResult result, Coins firstWin);

  Ref<Slot79_MainBg> m_MainBg;
  Ref<Slot79_ReelBg> m_ReelBg;
  Ref<Slot79_Bonus> m_Bonus;
  Ref<Slot79_HitCoins> m_HitCoins;
  SoundClip m_BonusBGM;

  bool slotIntro = true;
  bool m_Is3ofKindByHigh3 = false;
  bool m_Is4ofKindByHigh3 = false;
  bool isPlayWildPaylineHit = false;
  bool bGoodSignTrigger = false;
  float hitCoinsHideDuration = 0.5f;
  float randomFeatureWaitDelay = 5;
};

// The big coin above the reels that sums the coins as they are struck.
class Slot79_Bonus final : public Component {
 public:
  void Bind(Binder& b) override;

  void Init();
  Routine RaiseBigCoin(float duration);
  Routine LowerBigCoin(float duration);
  void SetNumber(int64_t hitBonus);

  int64_t total() const { return m_TotalBonus; }

 protected:
  void OnCreate() override;

 private:
  Ref<Node> m_BigCoinAnim;
  Ref<Skeleton> m_BigCoinSkel;
  Ref<Node> m_LightAnim;
  Ref<Skeleton> m_LightSkel;
  Ref<AnimatedNumberCount> m_Text;
  Ref<CanvasGroup> m_CanvasGroup;
  int64_t m_TotalBonus = 0;
};

// The worth of each struck coin, written on its cell in the coin's colour.
class Slot79_HitCoins final : public Component {
 public:
  void Bind(Binder& b) override;

  void Hide();
  void Show();
  // Fades the layer out, and then empties it.
  void Init(float duration);
  Ref<AnimatedNumberCount> GetCoinRed(int index) const;
  Ref<AnimatedNumberCount> GetCoinGreen(int index) const;
  Ref<AnimatedNumberCount> GetCoinBlue(int index) const;

 protected:
  void OnCreate() override;

 private:
  void Clear();

  Ref<CanvasGroup> m_Root;
  std::vector<Ref<AnimatedNumberCount>> m_CoinsRed;
  std::vector<Ref<AnimatedNumberCount>> m_CoinsGreen;
  std::vector<Ref<AnimatedNumberCount>> m_CoinsBlue;
};

// One on each reel: the template calls its checks as the reel slows down onto its result.
class Slot79_ReelSlowdownEventHandler final : public Component {
 public:
  static constexpr int HIGH3_SYMBOL_ID = 512;
  static constexpr int WILD_SYMBOL_ID = 2048;
  static constexpr int BONUS_SYMBOL_ID = 4096;

  void Bind(Binder& b) override;

  void CheckWildSymbolWait();
  void CheckBonusSymbolWait();
  void CheckReelAccelTriggerByHigh3();

  bool IsBonusWait() const { return m_IsBonusWait; }
  bool IsWildWait() const { return m_IsWildWait; }

 protected:
  void OnStart() override;

 private:
  bool IsForcedStop() const;

  SFXAudioClipInfo m_BonusWaitSFX;
  SFXAudioClipInfo m_WildWaitSFX;
  Ref<Slot79> m_Slot;
  Ref<ReelController> m_ReelController;
  int m_ReelIndex = 0;
  bool m_IsBonusWait = false;
  bool m_IsWildWait = false;
  Ref<Node> m_GoodSignReel3Accel;
  Ref<Node> m_GoodSignReel4Accel;
};

// Sounds while a reel's acceleration glow is shown.
class Slot79_ReelAccel final : public SoundWhileShown {
 public:
  void Bind(Binder& b) override;
};

// The festival behind the reels: an intro, and one figure whose skin follows the mode.
class Slot79_MainBg final : public Component {
 public:
  static constexpr char FREESPIN_SKIN_NAME[] = "free";
  static constexpr char NORMAL_SKIN_NAME[] = "normal";

  void Bind(Binder& b) override;

  void Init();
  void InitializeChildren();
  Routine IntroAnimation(float playTime);
  void SetMainBg(const std::string& mode, bool isUseTrans);

 private:
  Routine ChangeAction(std::string mode, bool isUseTrans);

  Ref<Slot79> m_SlotMachine;
  Ref<Node> m_IntroAnim;
  Ref<Skeleton> m_IntroSkel;
  Ref<Node> m_BgAnim;
  Ref<Skeleton> m_BgSkel;
};

// The reels' background: a normal and a free-spin set of pictures that cross-fade.
class Slot79_ReelBg final : public Component {
 public:
  void Bind(Binder& b) override;

  void Init();
  void Hide();
  void SetReelBg(const std::string& mode);

 private:
  Routine FadeAction(std::string mode);

  Ref<Slot79> m_SlotMachine;
  float m_MaxOpacity = 1;
  Ref<Node> m_NormalBg;
  Ref<Node> m_FreeBg;
  float m_FadeDelay = 1;  // Every fade lasts 1 s whatever this says.
};

// Free spins are won: the start button pops in once the title has appeared.
class Slot79_FreespinsPopup final : public ButtonsAfterTitlePopup {};

// Free spins are added; it sounds as it opens and closes by itself.
class Slot79_ExtraPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;
  void OpenForRun(const RunPopupFacts& facts) override;

 private:
  Style GetStyle() const override;

  SFXAudioClipInfo m_RetriggerNumberSFX;
};

// The run's total: the amount fades in after half a second, the close button pops in 2 s after
// that, and the popup fades out over a second before it reports its close.
class Slot79_TotalPopup final : public ResultPopup {
  Style GetStyle() const override;
};

// The coin bonus begins; it closes by itself.
class Slot79_BonusPopup final : public GamePopup {
  Style GetStyle() const override;
};

// The good sign: it fades in, sounds, shakes four times and fades out again.
class Slot79_RandomPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;

 protected:
  Routine Opening() override;

 private:
  Style GetStyle() const override;
  Routine ShakeScereen(float amount, float duration);

  SFXAudioClipInfo m_RandomIntroSFX;
  SFXAudioClipInfo m_RandomTextSFX;
  Ref<Node> m_SkeletonAnim;
};

}  // namespace lumora
