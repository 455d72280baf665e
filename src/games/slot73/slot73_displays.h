#pragma once

#include <deque>
#include <functional>
#include <string>

#include "framework/sound/sfx_audio_clip_info.h"
#include "games/slot73/slot73.h"
#include "platform/input/pointer.h"
#include "platform/routines/routine.h"
#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/picks/jackpot_pick_board.h"
#include "slot/kit/sound/sound_while_shown.h"

namespace lumora {

class Image;
class Skeleton;

// The frog's pot beside the reels: three sizes, by the server's gauge as each firework lands in
// it. Its animations are named by size and state ("type02_fu"), and play one after another.
class Slot73_FrogPot final : public Component {
 public:
  int MAX_FROG_ANIM_INDEX = 3;
  int MAX_FROG_GAUGE = 5000;

  // The size of a gauge: a step of `MAX_FROG_GAUGE` / `MAX_FROG_ANIM_INDEX` (whole numbers), the
  // gauge over it rounded up, from 1 to `MAX_FROG_ANIM_INDEX`.
  int CalcGaugeToIndex(int64_t value) const {
    return GaugeToIndex(value, MAX_FROG_GAUGE, MAX_FROG_ANIM_INDEX);
  }
  static int GaugeToIndex(int64_t value, int maxGauge, int sizes);
  static std::string GetFrogAniName(int index, const std::string& state);

  void Bind(Binder& b) override;

  // On entering: the gauge at once.
  void AnimateIntroGauge(int64_t value);
  // A firework has landed with this gauge: a change of size, if any, then a pulse of the new size.
  void AddFrogAnimation(int64_t value);
  // The opening of a feature: the size's "loop", and `loopCount` more.
  Routine AnimateFeaturePlay(int loopCount);
  // Back to the small pot after a feature; the gauge is kept.
  Routine AnimateFrogInit();
  // The burst of fireworks out of the pot.
  Routine AnimateRandomFeatureOmberlyScatter();

  int currentIndex() const { return m_CurrentIndex; }
  int64_t currentGauge() const { return m_CurrentGauge; }
  int pendingAnimations() const { return static_cast<int>(_AddFrogAnimate.size()); }
  bool isChanging() const { return _IsFrogAnimating; }

 protected:
  void OnFrame() override;
  void OnDestroy() override;

 private:
  Routine AnimateChangeFrog(int index);
  Routine AddGauge(int index);

  Ref<Skeleton> m_FrogSkeleton;
  Ref<Skeleton> m_FrogRandomFeature;
  SFXAudioClipInfo _SFXOmberlyScatter;
  int64_t m_CurrentGauge = 0;
  int m_CurrentIndex = 1;
  std::deque<std::function<void()>> _AddFrogAnimate;
  bool _IsFrogAnimating = false;
};

// On the firework's template: once it has landed it sends a flight from where it stands.
class Slot73_WildSymbolTrigger final : public SymbolStateSender<Slot73> {
 public:
  static constexpr float kAfterLanding = 0.3f;
  Slot73_WildSymbolTrigger() { state = SymbolState::SPIN_STOP; }

 protected:
  void Send(Slot73& machine, Symbol& symbol, SymbolParam param) override;

 private:
  Routine StartOmberlySequence(Ref<Slot73> machine, Ref<Symbol> symbol);
};

// The four jackpots, GRAND, MEGA, MAJOR and MINOR, as `progs` has them: the first amounts at once,
// later ones counted. Both of its panels stay shown.
class Slot73_JackpotHUD final : public JackpotHUD {
 public:
  // The reels' intro asks the panels to take turns; they do not.
  void StartAnimateBlinkHUD() {}
};

// The pick of twelve coins: the coins come out in rows of three as the frog throws them, each pick
// turns the next coin of an order that shows the won jackpot three times within nine, and at the
// third the rest are turned, the coin-up counts the jackpot and the jackpot popup follows. Nothing
// picks for the player.
class Slot73_MiniGame final : public JackpotPickBoard {
 public:
  static constexpr char SLOT_JACKPOT_POPUP_ID[] = "Slot73_JackpotPopup";
  static constexpr int kCoinsPerRow = 3;
  static constexpr float kPopupSeconds = 30;
  static constexpr float kAfterPopup = 0.1f;

  void Bind(Binder& b) override;

  void Play(bool isBonusMode, int jackpotType, Coins jackpotCoin, std::function<void()> onComplete);
  // The duration is not used.
  void Reset(float duration);

  int jackpotNum() const { return m_jackpotNum; }
  Coins jackpotWinCoin() const { return m_jackpotWinCoin; }

 protected:
  void OnCreate() override;
  Routine StartSeq(int jackpotType) override;

 private:
  void OnCoinEvent(const std::string& name);
  void OnThirdMatch();
  Routine OpenJackpotPopup();

  Ref<Slot73> m_SlotMachine;
  Ref<Skeleton> m_Bg;
  Ref<Skeleton> m_Coin;
  SFXAudioClipInfo jackpotGameStartSFX;
  std::function<void()> m_onComplete;
  int m_jackpotNum = -1;
  Coins m_jackpotWinCoin = 0;
};

// A jackpot coin that a template may use; nothing of the game calls it.
class Slot73_JackpotCoin final : public Component {
 public:
  // "grand", "mega", "major" and "minor" for GRAND to MINOR; none for any other.
  static std::string GetCoinSkin(int jptype);

  void Ready();
  void Idle();
  void Pick(int jptype);
  void SetFreeze(bool freeze);

  int CoinType() const { return m_CoinType; }
  bool Touched() const { return m_Touched; }
  void SetTouched(bool touched) { m_Touched = touched; }

 protected:
  void OnCreate() override;
  void OnDeactivate() override;

 private:
  Routine PlayOnce(std::string name);

  Ref<Skeleton> m_SkeletonGraphic;
  int m_CoinType = -1;
  bool m_Touched = false;
};

// The reels' acceleration sounds for as long as it is shown.
class Slot73_ReelAccel final : public SoundWhileShown {
 public:
  void Bind(Binder& b) override;
};

// The free spins' start button glows brighter and sinks a little while it is pressed.
class Slot73_FreespinsButton final : public Component, public PointerPressHandler {
 public:
  static constexpr float kSeconds = 0.3f;
  static constexpr float kRestValue = 1;
  static constexpr float kPressedValue = 2;

  void Bind(Binder& b) override;
  void OnPointerDown(const PointerEvent& eventData) override;
  void OnPointerUp(const PointerEvent& eventData) override;

  float value() const { return m_value; }
  bool isPressed = false;
  float originalScale = 1;
  float pressedScale = 0.95f;

 protected:
  void OnCreate() override;

 private:
  void TweenTo(float value, float scale);
  void Apply(float value);

  Ref<Image> btnImage;
  Ref<Node> m_glow;  // Lit as the value rises above its rest.
  float m_value = 0;
};

}  // namespace lumora
