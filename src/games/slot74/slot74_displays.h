#pragma once

#include <vector>

#include "framework/counting/animated_number_count.h"
#include "framework/counting/instant_win_coin_hud.h"
#include "framework/motion/curve_motion.h"
#include "framework/screen/resolution_detecter.h"
#include "games/slot74/slot74.h"
#include "platform/animation/skeleton.h"
#include "platform/events/observable.h"
#include "slot/engine/displays/highlight_panel.h"
#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/displays/mode_backdrops.h"
#include "slot/kit/displays/sprite_digits.h"

namespace lumora {

class Animator;
class Button;
class GraphicCast;
class Image;
class ParticleEmitter;
class Sprite;

// An amount in the game's golden digits: sprites 0 to 9, then the comma and the point.
class Slot74_SpriteNumberCount final : public AnimatedSpriteDigitCount {};

// The spin's own win over the reels: it grows in, stays for the count and its delay, and goes.
class Slot74_InstantWinCoinHUD final : public InstantWinCoinHUD {
 public:
  static constexpr float kPopFrom = 0.3f;
  static constexpr float kPopSeconds = 0.3f;

  void ShowInstantWinCoins(Coins coins, float durationTime) override;
  void HideInstantWinCoinsText() override;

 private:
  Routine ShowAnimation(float durationTime);
};

// The panel over the reels while symbols are marked, with fades of its own each way.
class Slot74_HighlightPannel final : public Component, public IHighlightPanel {
 public:
  void Bind(Binder& b) override;
  void Show() override;
  void Hide() override;

  Color color{1, 1, 1, 0.5f};
  float durationShow = 0.15f;
  float durationHide = 0.15f;

 protected:
  void OnCreate() override;

 private:
  Ref<Sprite> m_sprite;
};

// Moves its object by the shape of the screen: the first condition that holds gives the place,
// and none the template's own. The back key applies it again.
class Slot74_ResolutionLocalPosition final : public Component {
 public:
  struct ScaleCondition {
    ScreenResolution resolution = ScreenResolution::UNKNOWN;
    ResolutionDetecter::Comparison comparison = ResolutionDetecter::Comparison::Equal;
    Vec3 targetLocalPosition{};
    void Bind(Binder& b);
  };

  void Bind(Binder& b) override;
  void UpdateResolution(ScreenResolution resolution, float ratio);
  void UpdateResolutionForce();
  void UpdateObjects(const ScaleCondition& condition);
  bool IsInit() const { return _isInit; }

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  std::vector<ScaleCondition> _conditions;
  Vec3 _originLocalPosition{};
  bool _isInit = false;
};

// Puts its skeleton back at its first animation whenever its object is hidden.
class Slot74_SkeletonResetAnimation final : public Component {
 public:
  void Bind(Binder& b) override;

 protected:
  void OnCreate() override;
  void OnDeactivate() override;

 private:
  int _type = 0;
  std::string _animName;
  bool _loop = false;
  Ref<Skeleton> _skel;
};

// On the wild: once it has stopped on a reel, its spark flies to the guardian.
class Slot74_WildSymbolTrigger final : public SymbolStateSender<Slot74> {
 public:
  Slot74_WildSymbolTrigger() { state = SymbolState::SPIN_STOP; }
  void Bind(Binder& b) override;

 protected:
  void Send(Slot74& slot, Symbol& symbol, SymbolParam param) override;
};

// The target of the sparks; it can also move along a bent arc to a place.
class Slot74_Center final : public CurveMotion {
 public:
  void ShowAnimationAfterWildArrived(Vec3 pos) { Play(pos); }
};

// A marker without behaviour.
class Slot74_AfterImage final : public Component {};

// On the golden-capable symbols: as one is placed on a reel it takes the golden look when its id
// is golden at the bet, except the first mid symbol, which the bet change alone makes golden.
class Slot74_GoldenSymbol final : public Component {
 public:
  void OnChangeReel(int reelIndex);

 protected:
  void OnCreate() override;

 private:
  Ref<Symbol> _symbol;
  Ref<Slot74> _slot;
};

// The four jackpots in golden digits. Grand and Major stand in one group and Minor and Mini in
// the other; the groups take turns every 4 s, and a won jackpot holds its group and loops its
// "Win" until the next spin.
class Slot74_JackpotUI final : public JackpotHUD {
 public:
  void OnInitSlotUI(SlotUI& slotUI) override;
  void StartJackpotAnimation(int jackpotType);
  void StopJackpotAnimation();
  void SetHigh() { SetJackpot(kHighGroup); }
  void SetLow() { SetJackpot(kLowGroup); }

 protected:
  std::string HighlightAnimation(int /*tier*/) const override { return "Win"; }

 private:
  static constexpr int kHighGroup = 0;
  static constexpr int kLowGroup = 1;
};

// The guardian above the reels: it rests, collects the wilds' sparks and opens for the pick board.
class Slot74_Top final : public Component {
 public:
  enum class SkelState { Default = 0, Collect = 1, Open = 2 };
  static constexpr float kCollectReplayAfter = 0.625f;

  void Bind(Binder& b) override;
  void UpdateState(SkelState state);
  void SetDefault() { UpdateState(SkelState::Default); }
  void SetCollect() { UpdateState(SkelState::Collect); }
  void SetOpen() { UpdateState(SkelState::Open); }
  SkelState state() const { return _currentState.Get(); }
  int collectsPlayed() const { return m_collects; }

 protected:
  void OnCreate() override;

 private:
  void UpdateSkelAnim(SkelState state);

  Ref<Skeleton> _skel;
  Ref<ParticleEmitter> _particle;
  Observable<SkelState> _currentState{SkelState::Default};
  std::shared_ptr<Playback> _entry;
  int m_collects = 0;
};

// The backdrops of the base game and of free spins.
class Slot74_MachineUI final : public ModeBackdrops {
 public:
  Slot74_MachineUI() : ModeBackdrops("_normalBG", "_freeBG") {}
};

// One symbol on the golden notice, in its normal or golden picture.
class Slot74_SymbolIcon final : public Component {
 public:
  void Bind(Binder& b) override;
  void ShowGoldenIcon();
  void HideGoldenIcon();
  int CurrentType() const { return _type; }

 private:
  int _type = 0;
  Ref<Node> _normalIcon;
  Ref<Node> _goldenIcon;
};

// Beside the bet: which symbols are golden at this bet, and the button to the bet tiers. It opens
// at every bet change and closes as a spin starts; its own button toggles it.
class Slot74_GoldenSymbolNotice final : public SlotUIModule {
 public:
  static constexpr char ANIM_STATE_NAME[] = "Click";

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnBetChange(Coins totalBet) override;
  void OnFreespinActive(bool value) override;
  void FreeSpinIdleState() override;
  void SpinStateFromIdle() override;
  void NormalIdleState() override;

  void Show();
  void Hide();
  void Play();
  void UpdateIcons();
  void OnClickBetUI();
  void OnClickChoice();
  bool isOn() const { return _isOn; }

 private:
  void ChoiceAvailable(bool available);

  std::vector<Ref<Slot74_SymbolIcon>> _iconArr;
  Ref<Button> _choiceButton;
  Ref<Node> _choiceGraphicCast;
  Ref<Animator> _animator;
  Ref<Slot74> _slot74;
  bool _isOn = false;
};

}  // namespace lumora
