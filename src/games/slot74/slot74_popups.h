#pragma once

#include <functional>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "games/slot74/slot74.h"
#include "slot/kit/popups/game_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Button;
class ParticleEmitter;
class Slot74_FreeSpinStartPopup;

// One of the five kinds of free spins on the start popup: its button, and the skeleton on it.
class Slot74_FreeSpinPickItem final : public Component {
 public:
  enum class SkelState { Disable, Intro, Select };
  using Picked = std::function<void(int index, int count)>;

  void Bind(Binder& b) override;

  void Init(Slot74_FreeSpinStartPopup& parent, int index, int count, Picked callback);
  // Acts once: the item comes to the front, plays "Select" and reports its index and count.
  void OnClick();
  void ButtonDisable();
  void ButtonInteractable(bool interactable);
  // Clickable and enabled again, and not clicked.
  void ResetItem();
  void OnIntro();
  bool IsEnabled() const;
  int Index() const { return _index; }
  int count() const { return _count; }

 protected:
  void OnCreate() override;
  void OnDeactivate() override;

 private:
  void PlayIntro();

  Ref<Button> _button;
  Ref<Skeleton> _skel;
  Ref<Slot74_FreeSpinStartPopup> _parent;
  Picked _callback;
  int _index = -1;
  int _count = 0;
  bool _isClicked = false;
};

// The pick of a kind of free spins. The golden symbols of the bet open the kinds: the 15 spins
// from a total bet of 1,000, all five from 10,000. A pick closes it 2 s later; its timer, or Space
// held long enough, closes it with the 15 spins.
class Slot74_FreeSpinStartPopup final : public GamePopup {
 public:
  static constexpr int ITEMS_LENGTH = 5;
  static constexpr int kDefaultChoice = 5;
  static constexpr int kDefaultCount = 15;
  static constexpr float kCloseAfterPick = 2;
  static constexpr float kSpaceCloses = 1.5f;
  // The close type, and the kind and spins picked.
  using Picked = std::function<void(CloseType, int choice, int count)>;

  void Bind(Binder& b) override;

  void Init(Coins totalBet, const Slot74_GoldenSymbolInfo& symbolInfo, int count,
            float autoCloseDelay, Picked onCloseCallback);
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  void ResetItems();
  void UpdateButtons(Coins totalBet, const Slot74_GoldenSymbolInfo& symbolInfo);
  void OnClickButton(int index, int count);
  void DisableItems(int index);
  void Close() override;
  void onSpaceInput() override;
  void ActiveItem(int index);

  int selectedIndex() const { return _selectedIndex; }
  const std::vector<Ref<Slot74_FreeSpinPickItem>>& items() const { return _items; }

 protected:
  void OnCreate() override;
  Style GetStyle() const override { return {.intro = "", .loop = ""}; }

 private:
  Routine DelayCoroutine(float seconds);

  std::vector<Ref<Slot74_FreeSpinPickItem>> _items;
  Picked _onCloseCallback;
  SFXAudioClipInfo _sfxFreeStartPick;
  int _selectedIndex = -1;
  int _selectedCount = -1;
  float _currentT = 0;
  bool _reported = false;
};

// Spins won again during the run, shown by the skin of the run's kind. It closes by itself.
class Slot74_FreeSpinRetriggerPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;

  void Init(int freeKind, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  void SetSkelSkin(int freeKind);

 protected:
  void OnDeactivate() override;
  Style GetStyle() const override { return {.intro = "", .loop = ""}; }

 private:
  Ref<Skeleton> _skel;
};

// The amount of the game's results shows 0.8 s after the opening, and counts from there; the
// buttons are there from the opening: share unless a guest, collect, and OK beside them for none.
inline constexpr GamePopup::Style kSlot74ResultStyle{
    .intro = "",
    .loop = "",
    .onSpace = GamePopup::SpaceAction::Share,
    .amountAfter = 0.8f,
    .buttons = ButtonRule::ShareAndCollectWithOKForNone};

// The run's win in golden digits, shown after 0.8 s: share unless a guest, collect, and OK beside
// them for a run that won nothing. Every button sounds the common close first.
class Slot74_FreeSpinEndPopup final : public ResultPopup {
 public:
  void Init(Coins winCoin, Coins totalBet, float autoCloseDelay, CloseCallback onCloseCallback,
            bool isOk);
  using ResultPopup::Init;
  // Space is the share button.
  void onSpaceInput() override { OnShare(); }

 protected:
  void Bind(Binder& b) override;
  Style GetStyle() const override { return kSlot74ResultStyle; }

 private:
  void OnClose();
  void OnShare();
};

// A jackpot won on the pick board, in its tier's skin, its sparks and its amount after 0.8 s.
class Slot74_JackpotPopup final : public JackpotWinPopup {
 public:
  void Init(Slot74::JackpotType jackpotType, Coins winCoin, Coins totalBet, float autoCloseDelay,
            CloseCallback onCloseCallback, bool isOk);
  using JackpotWinPopup::Init;
  void UpdateJackpotSkin(Slot74::JackpotType jackpotType);
  void PlayPartilces();
  void StopParticles();
  // Space is the share button.
  void onSpaceInput() override { OnShare(); }

 protected:
  void Bind(Binder& b) override;
  void OnDeactivate() override;
  Style GetStyle() const override { return kSlot74ResultStyle; }

 private:
  void OnClose();
  void OnShare();
  Routine ParticlesAfter(float seconds);

  std::vector<Ref<ParticleEmitter>> _partilceArr;
};

// The five bet tiers, from the top one (index 0) to the first (index 4), with the golden symbols
// of each. A tier reports its index and closes; the close button, or a minute, closes it alone.
class Slot74_BetChoicePopup final : public GamePopup {
 public:
  static constexpr float BET_CHOICE_AUTO_CLOSE_TIME = 60;
  static constexpr int DEFAULT_PICK_INDEX = 4;

  void Bind(Binder& b) override;

  void Init(CloseCallback onCloseCallback, std::function<void(int)> onClickCallback, bool isEnter);
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  void OnClose();
  // A tier's button.
  void OnPick(int index);

 protected:
  // Only its buttons and its timer close it; Space does nothing.
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }

 private:
  std::vector<Ref<Skeleton>> _buttonSkelArr;
  SFXAudioClipInfo _sfxBetChoicePick;
  std::function<void(int)> _onClickCallback;
  int _index = -1;
  bool _isEnter = false;
};

}  // namespace lumora
