#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/counting/animated_number_count.h"
#include "framework/counting/instant_win_coin_hud.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "games/slot83/slot83.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/kit/board/symbol_relay.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/displays/screen_ratio_changer.h"

namespace lumora {

class Animator;
class Skeleton;
class Text;

// One jackpot panel of the coin meter, lit or unlit.
class Slot83_SwitchSkelItem final : public Component {
 public:
  enum class SkelJackpotWinType { none = -1, loop = 0, on = 1, off = 2 };

  void Bind(Binder& b) override;

  int Index() const { return _index; }
  int GetIndex() const { return _index; }
  SkelJackpotWinType currentType() const { return _currentType; }
  void On();
  void Off();
  void ResetItem();

 protected:
  void OnCreate() override;

 private:
  int _index = -1;
  Ref<Node> _onObj;
  Ref<Node> _offObj;
  Ref<Skeleton> _skel;
  SkelJackpotWinType _currentType = SkelJackpotWinType::off;
};

// The four jackpot panels; at most one is lit.
class Slot83_SwitchController final : public Component {
 public:
  static constexpr int kNone = -1;

  void Bind(Binder& b) override;

  int CurrentIndex() const { return m_CurrentIndex; }
  // Lights the panels of that jackpot and puts out the others; nothing when it is lit already.
  void On(int index);
  void ResetSkel();

 protected:
  void OnDeactivate() override { m_CurrentIndex = kNone; }

 private:
  std::vector<Ref<Slot83_SwitchSkelItem>> _items;
  int m_CurrentIndex = kNone;
};

// The coin respin's display: the respins left of twelve, the meter that the coins fly into, and
// the four jackpots, one of which the number of coins lights.
class Slot83_BonusHUD final : public SlotUIModule {
 public:
  enum class JackpotType { None = -1, Grand = 0, Mega = 1, Major = 2, Minor = 3 };
  enum class SkelCoinType { coin_g = 0, coin_s = 1, trans = 2, win_eff = 3 };

  // A slot of the meter that a coin flies to.
  struct MoveCoinInfo {
    int Index = 0;
    Vec3 Pos{};
  };

  // The panel that a number of coins lights: Grand from 18 on, Mega from 14, Major from 9, Minor
  // from 5; below 5 none.
  static std::optional<int> PanelOf(int coins);

  void Bind(Binder& b) override;

  // "normal" and "freespin" hide the display, "respin" shows it anew.
  void SetMode(const std::string& mode);
  void OnFreespinActive(const std::string& mode) { SetMode(mode); }
  using SlotUIModule::OnFreespinActive;
  void ResetBonusHUD();
  void OnRespinActive(const std::string& mode, int total);
  void UpdateCount(int count);
  void UpdateJackpotCoins(const Progs& progs);
  // The coins of a run that the player comes back into.
  void UpdateReentryCoinCount(int count);
  // The next slot, counted at once. A coin beyond the meter's slots counts but has none.
  std::optional<MoveCoinInfo> GetInfo();
  // A coin has landed in its slot.
  void UpdateCoinCount(const MoveCoinInfo& info);
  void UpdateJackpotBoard();

  int currentCoinCount() const { return _currentCoinCount; }
  const std::string& mode() const { return _mode; }
  JackpotType currentType() const { return _currentType; }

 protected:
  void OnCreate() override;

 private:
  std::vector<Ref<Skeleton>> _skelCoinList;
  std::vector<Ref<AnimatedNumberCount>> _jackpotCoinList;
  std::vector<Ref<AnimatedNumberCount>> _jackpotInactiveCoinList;
  Ref<Text> _totalCount;
  Ref<Text> _currentCount;
  SFXAudioClipInfo _sfxActivateJacpot;

  int _currentCoinCount = 0;
  std::string _mode = "none";
  JackpotType _currentType = JackpotType::None;
  Ref<Slot83_SwitchController> _jackpotController;
};

// The progressive jackpots of the machine; the wheel's opening and closing play on its animator.
class Slot83_JackpotHUD final : public JackpotHUD {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  const Ref<Animator>& ProgAnimator() const { return _anim; }
  void StartJackpotAnimatin(Slot83::JackpotType type);
  void StopJackpotAnimation();
  bool isPlayingAnimation() const { return _isPlayingAnimation; }

 private:
  Ref<Animator> _anim;
  Ref<Slot83> _slot83;
  bool _isPlayingAnimation = false;
};

// The frame of the reels by mode, with its wheel decoration that turns while the reels spin.
class Slot83_ReelHUD final : public SlotUIModule {
 public:
  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;

  void OnFreespinActive(bool value) override;
  void OnFreespinActive(const std::string& mode) { SetMode(mode); }
  void SetMode(const std::string& mode);
  void SpinStateFromIdle() override { StartWheel(); }
  void ResultState() override { StopWheel(); }
  void StartWheel();
  void StopWheel();

 private:
  void SetWheelSpeed(float timeScale);

  Ref<Node> _normal;
  Ref<Node> _free;
  Ref<Node> _respin;
  Ref<Skeleton> _skelWheel;
};

// The instant win, which also plays its animator's "close" as it counts.
class Slot83_InstantWinCoinHUD final : public InstantWinCoinHUD {
 public:
  void ShowInstantWinCoins(Coins coins, float durationTime) override;

 protected:
  void OnCreate() override;

 private:
  Routine HideAfter(float seconds);

  Ref<Animator> _animator;
};

// The anticipation of a reel: its intro, then its loop.
class Slot83_ReelAccelerate final : public Component {
 public:
  enum class SkelType { intro_5 = 0, loop_5 = 1 };
  static constexpr float kLoopDelay = 0.067f;

 protected:
  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;

 private:
  Ref<Skeleton> _skel;
};

// A lamp of the coin meter, on or off.
class Slot83_CoinIndicator final : public Component {
 public:
  void Bind(Binder& b) override;
  void Show();
  void Hide();

 protected:
  void OnCreate() override;

 private:
  Ref<Node> _onImage;
  Ref<Node> _offImage;
};

// On a coin symbol: hears its stop, and lets a frame pass.
class Slot83_CoinTrigger final : public SymbolStateSender<Slot83> {
 public:
  Slot83_CoinTrigger() { state = SymbolState::SPIN_STOP; }

 protected:
  void Send(Slot83& machine, Symbol& symbol, SymbolParam param) override;

 private:
  Routine WaitAFrame();
};

// Tells its animator whether the screen is a tablet's, by "isPadResolution".
class Slot83_ResolutionAnimator final : public ScreenRatioChanger {
 public:
  static constexpr char ANIM_BOOL_STRING[] = "isPadResolution";

  void Bind(Binder& b) override;
  void UpdateResolution(ScreenResolution resolution, float ratio) override;

 private:
  Ref<Animator> _targetAnimator;
  RatioCondition m_condition;
};

// Moves, scales, resizes or swaps objects on a tablet's screen, and puts them back as they were on
// another.
class Slot83_TransformChanger final : public ScreenRatioChanger {
 public:
  void Bind(Binder& b) override;
  void UpdateResolution(ScreenResolution resolution, float ratio) override;
  void ChangeTransform();
  void RevertTransform();

 protected:
  void OnCreate() override;

 private:
  RatioCondition m_condition;
  Ref<Node> _targetTransform;  // Its own node when unset.
  bool useScale = false;
  Vec3 targetScale{1, 1, 1};
  bool useLocalPosition = true;
  Vec3 targetLocalPosition{};
  Ref<Node> _targetRectTransform;
  bool useSize = false;
  Vec2 size{};
  bool useRecttransformOffset = false;
  Vec2 recttransformOffsetMin{0, 0};
  Vec2 recttransformOffsetMax{0, 0};
  bool useActivation = false;
  Ref<Node> _targetOnObject;
  Ref<Node> _targetOffObject;

  Vec3 m_scale{1, 1, 1};
  Vec3 m_localPosition{};
  Vec2 m_size{};
  Vec2 m_offsetMin{};
  Vec2 m_offsetMax{};
};

}  // namespace lumora
