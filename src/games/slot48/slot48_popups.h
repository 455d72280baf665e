#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/kit/picks/fixed_outcome_pick.h"
#include "slot/kit/popups/game_popup.h"
#include "slot/kit/popups/paged_paytable_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Button;
class Skeleton;
class Text;

// Four cats, of which the player picks one. The server has fixed the magnification already: the
// chosen cat reveals it and the other three random decoys from 2 to 5. The pick reports nothing.
class Slot48_FreespinChoicePopup final : public GamePopup {
 public:
  static constexpr int kCats = 4;
  static constexpr int kLowestDecoy = 2;
  static constexpr int kHighestDecoy = 5;
  static constexpr float kRevealedSeconds = 3;
  static constexpr float kFadeOutSeconds = 0.5f;
  static constexpr float kAfterIntroSeconds = 0.1f;

  void Bind(Binder& b) override;

  void Init(int freeCnt, int64_t magnification, float autoCloseDelay, Callback<> playFSBGM,
            Callback<float> onFadeOutCallback, CloseCallback onCloseCallback);
  // The same with a callback for a choice, which `RequestChoiceResult` alone reports.
  void Init(int freeCnt, int64_t magnification, float autoCloseDelay, Callback<> playFSBGM,
            Callback<int> onChoiceCallback, Callback<float> onFadeOutCallback,
            CloseCallback onCloseCallback);
  using GamePopup::Init;

  // Cats 1 to 4.
  void OnClickChoiceBtn(int freeKind);
  void RequestChoiceResult(int freeKind);
  void ReceiveChoiceResult(int /*freeKind*/) {}
  void SetButtons(bool on);
  void SetText(int freeCnt);
  void HideObject();
  void Close() override;
  void onSpaceInput() override;

  // What the reveal showed: the chosen cat's animation, and each decoy's, by cat from 0.
  const std::string& revealed(int cat) const { return m_revealed.at(cat); }

 protected:
  void OnCreate() override;

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
  Ref<Skeleton> CatAt(int cat) const;
  Routine FadeIn(Callback<> playFSBGM);
  Routine FadeOut(int freeKind);

  Ref<Text> _txtFreespinCnt;
  Ref<Skeleton> _spnIntro;
  std::vector<Ref<Skeleton>> _spnArrCat;  // The template gives four of each.
  Ref<Skeleton> _spnPickACat;
  std::vector<Ref<Node>> _spnDimACat;
  Ref<Node> _goMiddlePanel;
  Ref<Node> _BG;
  std::vector<Ref<Button>> _btnArrCat;
  SFXAudioClipInfo _PickEndSfx;
  Callback<float> _onFadeOutCallback;
  Callback<int> _onChoiceCallback;
  int64_t _magnification = 0;
  bool m_OnClickSpaceKey = false;
  FixedOutcomePick m_pick;
  std::array<std::string, kCats> m_revealed;
};

// Spins added to the run. It closes by itself. Only its glow turns; the frame stands still.
class Slot48_FreespinExtraPopup final : public GamePopup {
 public:
  void Bind(Binder& b) override;
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  void Close() override;

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }

  Ref<Node> _tfBright;
};

// The run's win as "$1,234,567". Share for a player who is no guest and won the total bet or
// more, collect for a win, OK for none. Space shares for any player who is no guest, also where
// no share button is offered, and closes for a guest. Only its glow turns; the frame stands still.
class Slot48_FreespinResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;
  using ResultPopup::Init;
  void Init(Coins winCoin, Coins totalBet, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void Close() override;

 private:
  Style GetStyle() const override {
    return {.intro = "",
            .loop = "",
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share,
            .sharesWithoutItsButton = true,
            .buttons = ButtonRule::ByWin,
            .amountFormat = {.prefix = "$"}};
  }

  Ref<Node> _tfBright;
};

// A run that won nothing. It closes by itself, and plays nothing meanwhile.
class Slot48_NoSpinPopup final : public GamePopup {
 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }
};

// Shares a win as a link on the social network, and closes when the share is done. Without the
// network's SDK it just closes. Only its glow turns; the frame stands still.
class Slot48_LinkSharePopup : public GamePopup {
 public:
  static constexpr char kShareTitle[] = "title_slot_48";
  static constexpr char kShareDescription[] = "desc_slot_48";

  void Bind(Binder& b) override;
  void SetButtons(bool on);
  void CloseWithShare();
  void Close() override;

  std::string shareLink;
  std::string shareImage;

 protected:
  Style GetStyle() const override { return {.intro = "", .loop = ""}; }
  // Writes "$" and the amount with thousands separators.
  void SetAmount(Coins winCoin);
  // The glow turns once every 4 s until the popup closes.
  void SpinGlow();

  Ref<Text> _txtWinAmount;
  Ref<Button> _btnClose;
  Ref<Button> _btnShare;
  Ref<Node> _tfBright;

 private:
  RoutineHandle m_sharing;
};

// A big win with its banner and its line-bet multiple. Nothing in the game opens it.
class Slot48_WinPopup final : public Slot48_LinkSharePopup {
 public:
  void Bind(Binder& b) override;
  using GamePopup::Init;
  void Init(Coins winCoin, Coins lineBet, int winType, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void SetWinType(int winType);
  void SetText(Coins winCoin, Coins lineBet);

 private:
  Style GetStyle() const override {
    Style style = Slot48_LinkSharePopup::GetStyle();
    style.onSpace = SpaceAction::None;
    return style;
  }

  Ref<Text> _txtLineBet;
  std::vector<Ref<Node>> _objArrWinText;
};

// A jackpot. Nothing in the game opens it; Space closes it once its buttons are on.
class Slot48_JackpotPopup final : public Slot48_LinkSharePopup, public IJackpotPopup {
 public:
  using GamePopup::Init;
  void Init(Coins winCoin, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void SetText(Coins winCoin) { SetAmount(winCoin); }
  void onSpaceInput() override { Close(); }
};

// The game's own paytable, paged round at both ends. The slot screen opens the shared one.
class Slot48_PaytablePopup final : public PagedPaytablePopup {};

}  // namespace lumora
