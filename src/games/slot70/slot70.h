#pragma once

#include <string>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/engine/reels/reel_acc_effect.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class ParticleEmitter;
class Skeleton;
class Sprite;

// The anticipation of this game: the engine's, with the trigger symbols counted as the server's
// old rules have it. A symbol counts only on a payline that started on the first reel with a
// trigger symbol, and those lines are shared by every rule and item; a reel that counts nothing
// counts its wild once; and the effect in view goes as the next reel starts to slow down.
class Slot70_ReelAccEffect final : public ReelAccEffect {
 public:
  void Bind(Binder& b) override;

  using ReelAccEffect::ContainsSymbol;
  using ReelAccEffect::HideEffect;
  using ReelAccEffect::ShowEffect;
  // Switches the effect in view off.
  void HideEffect() {
    if (m_LatestEffectObject) m_LatestEffectObject->SetActive(false);
  }
  void setAccSkip(bool flag) { m_ReelAccFlag = flag; }
  bool isAccSkip() const { return m_ReelAccFlag; }
  // What one landed reel adds to a rule.
  int GetCount(const Rule& rule, int column);

 protected:
  void ResetCounts() override;
  void OnSlowdownEnd(int reelIndex) override;
  void OnSkip(int /*reelIndex*/) override {}

 private:
  void OnSlowdownStart(int reelIndex);
  bool OnLivePayline(int column, int row, int id);

  std::vector<int> m_PaylineIndexList;  // Lines still alive in this spin, for every rule.
};

// Shadow Petal Gate: closed gates on the reels open together onto one symbol that the server
// names; a ninja or a shower of petals can cross the reels while they spin, as a sign of what
// comes; free games change the garden's light.
class Slot70 final : public VeskSlotMachine {
 public:
  static constexpr int kInitialIds[] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512};
  static constexpr char kGoodSignPopupId[] = "Slot70_GoodSignPopup";
  static constexpr char kFreespinsPopupId[] = "Slot70_FreespinsPopup";
  static constexpr char kFreespinsResultPopupId[] = "Slot70_FreespinsResultPopup";
  enum GoodSign { NONE = 0, NINJA = 1, SAKURA = 2 };
  // A pay's jackpot is a bit: grand, major and minor.
  static constexpr int kJackpotBits[] = {1, 4, 8};
  static constexpr int kJackpotReel = 4;

  // The teaser that a result asks for: the low 32 bits of extras[1], 0 without them.
  static int GoodSignOf(const SpinResult& result);
  // The first pay whose jackpot is 1, 4 or 8.
  static const PaylineHitInfo* JackpotPayOf(const SpinResult& result);

  void Bind(Binder& b) override;

  // Not called by the game; the template may give it to a reel's landing as "OnStop", which
  // passes the reel's index alone, since the symbol does not matter.
  void OnStop(int reelIndex, int symbolID);
  void OnStop(int reelIndex) { OnStop(reelIndex, 0); }

  int hiddenSymbol() const { return hiddenSymbolID; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;

  Routine EnterState() override;
  Routine SpinState() override;
  Routine ResultState() override;
  Routine ShowScatterSymbols() override;
  RunPopups GetRunPopups() const override;
  Routine OpenFreeGamePopup() override;
  using VeskSlotMachine::OpenFreespinsResultPopup;
  Routine OpenFreespinsResultPopup() override;
  using VeskSlotMachine::FreeSpinsResultPopupCoroutine;
  Routine FreeSpinsResultPopupCoroutine(Coins winCoins) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;
  void PlayWinSFX() override;
  void StopWinSFX() override {}  // A win sound plays to its end.

  Routine ShowIntro();
  Routine ShowGoodSignPopup(int type);

 private:
  Routine FadeSymbolsBackToSavedBoard();
  std::vector<Ref<Sprite>> SymbolSprites() const;

  Ref<Slot70_ReelAccEffect> reelAccEffect;
  Ref<Skeleton> bgAnimation;
  int autoPopupCloseTime = 30;
  float introDelayTime = 1;
  float openHiddenSymbolAnimationTime = 1;
  float delayTimeBeforeGoodSign = 0.3f;
  float blackoutTimeBeforeGoodSign = 0.3f;
  float goodSignPlayTime = 1.5f;
  float goodSignPlayTimeSakura = 2;
  float delayTimeAfterGoodSign = 0.3f;
  float ninjaBGOpacity = 0.5f;
  float sakuraBGOpacity = 0.3f;
  int hiddenSymbolID = 0;
  int wild1 = 0;
  int wild2 = 0;
  int wild3 = 0;
};

// The teaser over the spinning reels: a ninja runs across, or petals fall.
class Slot70_GoodSignPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;

  using GamePopup::Init;
  // Closes after the three times, whatever its type.
  void Init(CloseCallback onCloseCallback, int type, float blackoutTimeBeforeGoodSign,
            float goodSignPlayTime, float delayTimeAfterGoodSign);

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  Routine ShowGoodSignNinja();
  Routine ShowGoodSignSakura();

  SFXAudioClipInfo goodSignSoundOfNinja;
  SFXAudioClipInfo goodSignSoundOfSakura;
  Ref<Skeleton> goodSignAnimation;
  Ref<ParticleEmitter> sakuraParticle;
  float m_blackoutTimeBeforeGoodSign = 0;
  float m_goodSignPlayTime = 0;
  float m_delayTimeAfterGoodSign = 0;
};

// Free games won: the animation starts, and after `delayTime` the start button fades in.
class Slot70_FreespinsPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;
  void OnPressedButton();

 protected:
  Routine Opening() override;
  Routine Outro() override;

 private:
  Style GetStyle() const override;

  SFXAudioClipInfo bonusGameStart;
  float delayTime = 1;
  bool m_pressed = false;
};

// What the free games won, with the skin "congreturations", or "completed" for nothing: collect
// (and share, for a player who is not a guest), or OK.
class Slot70_FreespinsResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

  void Reset(Coins coins, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Reset(facts.coins, facts.closeAfter); }
  void OnPressedButton();
  void OnShare();

 protected:
  Routine Opening() override;
  void OnClosing() override;
  Routine Outro() override;

 private:
  Style GetStyle() const override;

  SFXAudioClipInfo bonusGameEnd;
  float delayTime = 1;
  bool m_pressed = false;
};

// A plus sign that grows into view whenever its object is shown.
class Slot70_Extra final : public Component {
 public:
  void Bind(Binder& b) override;

 protected:
  void OnActivate() override;

 private:
  Routine ShowPlusSignAnimation();

  Ref<Sprite> plusSign;
};

}  // namespace lumora
