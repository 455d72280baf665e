#pragma once

#include "games/slot68/slot68.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// How the count of an announcement enters: from `fromScale`, white and clear, it fades in and
// settles to its size, both from `delay` on.
struct CountEntrance {
  float fromScale = 1;
  float delay = 0;
};

// Free spins begin: the count grows down into place, and the OK button or Space starts them.
class Slot68_FreeSpinStartPopup : public AnnouncementPopup {
 public:
  using AnnouncementPopup::Init;
  // `count` spins; the spins of a run's popup.
  void Init(int count, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Init(facts.spins, facts.closeAfter); }

 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::Close};
  }
  Routine Opening() override;
  virtual CountEntrance Entrance() const { return {.fromScale = 1.5f, .delay = 0.3f}; }
  void OnDeactivate() override;
  // Which form of the template it shows.
  virtual bool IsExtraForm() const { return false; }
};

// Spins are added: the count pops up into place, and the popup closes by itself after 3 s.
class Slot68_FreeSpinRetriggerPopup final : public Slot68_FreeSpinStartPopup {
 protected:
  CountEntrance Entrance() const override { return {.fromScale = 0.3f, .delay = 0.4f}; }
  bool IsExtraForm() const override { return true; }
};

// The run's win, shown 0.8 s after the popup opens and counted up; its buttons are there from the
// opening. A player who is not a guest may share it; collect closes it, or OK where nothing was
// won; Space shares where sharing is offered and otherwise closes.
class Slot68_FreeSpinEndPopup final : public ResultPopup {
 public:
  static constexpr float kAmountAfter = 0.8f;

  using ResultPopup::Init;
  // `isOk` (a win below the total bet) is the opener's: the popup does not read it.
  void Init(Coins winCoin, Coins totalBet, float autoCloseDelay, CloseCallback onCloseCallback,
            bool isOk);

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .onSpace = SpaceAction::Share,
            .amountAfter = kAmountAfter,
            .buttons = ButtonRule::ShareAndCollectWithOKForNone};
  }
};

// The board lights up for the respins: its button, or its timer, starts them.
class Slot68_RespinPopup final : public GamePopup {
 protected:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
};

// A won jackpot, on the skin of its tier ("GrandJP", "MajorJP", "MinorJP", "MiniJP"); the amount
// shows after 1 s and counts up, and its buttons are there from the opening. Share for a player
// who is not a guest, and collect.
class Slot68_JackpotPopup final : public JackpotWinPopup {
 public:
  enum class SkinType { GrandJP = 0, MajorJP = 1, MinorJP = 2, MiniJP = 3 };
  static constexpr float kAmountAfter = 1;
  static const char* SkinOf(Slot68::JackpotType type);

  using JackpotWinPopup::Init;
  void Init(Slot68::JackpotType jackpotType, Coins winCoin, Coins totalBet, float autoCloseDelay,
            CloseCallback onCloseCallback, bool isOk);
  void UpdateSkin(Slot68::JackpotType jackpotType);

  Slot68::JackpotType jackpotType() const { return _jackpotType; }

 protected:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .onSpace = SpaceAction::Share,
            .amountAfter = kAmountAfter,
            .buttons = ButtonRule::ShareAndCollect};
  }

 private:
  Slot68::JackpotType _jackpotType = Slot68::JackpotType::NONE;
};

}  // namespace lumora
