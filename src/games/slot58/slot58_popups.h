#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/counting/animated_number_count.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/engine/machine/slot_handler.h"
#include "slot/engine/model/spin_result.h"
#include "slot/kit/picks/fixed_outcome_pick.h"
#include "slot/kit/popups/game_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class ParticleEmitter;
class Skeleton;
class Slot58;
class Text;

// Twelve cards face down and three picks. Each card turns over to what the server decided: a plain
// card with a value, one of four high cards whose value counts up, or three more picks. Every value
// is worth that many line bets, added to the win box as the picks go; at the end the other cards
// show what they held, and the panel shows the prize. The meters slide aside meanwhile.
class Slot58_CardBonusFeaturePopup final : public GamePopup {
 public:
  static constexpr int kCards = 12;
  static constexpr int kPicks = 3;
  static constexpr int kPicksAdded = 3;
  // The type codes of a card.
  static constexpr int kPlainBelow = 4096;
  static constexpr int kHigh1 = 4096;
  static constexpr int kHigh2 = 8192;
  static constexpr int kHigh3 = 16384;
  static constexpr int kHigh4 = 32768;
  static constexpr int kAddPicks = 65536;
  static constexpr int kFirstCard = 2;  // Of `extras`: the pick limit and one unread entry first.
  static constexpr float kMeterSlide = -2.4f;

  void Bind(Binder& b) override;

  using GamePopup::Init;
  void Init(const SpinResult& sr, Coins bet, Coins linebet, const Ref<Node>& jpui,
            float autoCloseDelay, const Ref<ISlotUiHandler>& slotUIHandler,
            CloseCallback onCloseCallback = {});

  // Cards 1 to 12.
  void onSelect(int nCardNo);
  void onSpaceInput() override;
  // Puts the meters back and closes; it shares nothing, and is offered to every player.
  void onShare();
  void Close() override;

  // The face animation of a picked card of that code; a plain card's suit is drawn at random.
  static std::string getCardAniName(int nReactType);
  // The face of a card revealed at the end.
  static std::string RevealedFaceOf(int nReactType);
  // The meters' places while no card bonus is open, in the world.
  static Vec3 MeterHome(int jackpotCnt, float z);

  int picksLeft() const { return nClickCnt; }
  Coins wonPrize() const { return m_wonPrize; }
  const std::vector<int>& picked() const { return lstSelected; }

 protected:
  Routine Opening() override;
  void OnFrame() override;

 private:
  Style GetStyle() const override {
    return {.intro = "", .loop = "", .onSpace = SpaceAction::None};
  }

  void initUI();
  void turnOffCardAni();
  void setButtonOn(bool bOn);
  void SetOriginJPUI();
  void WonAni(const Ref<Text>& text) const;
  bool IsPicked(int card) const;
  int UnpickedCards() const;
  // The picks that can still be made: no more than the cards left.
  int PicksPossible() const;
  Ref<Node> CardBack(int card) const;
  Ref<Node> CardFace(int card) const;
  Ref<Node> RevealedCard(int card) const;
  int64_t Extra(int index) const { return m_sr.extras.Get(index, 0); }

  Routine ShowAnimation();
  Routine AfterChoose(int nCardNo);
  Routine ActAfterChoose(int card, int nReactType, int nChosenValue);
  Routine showSelectedLight();
  Routine procAfterChooseCard();
  Routine AutoClose();

  SFXAudioClipInfo sfxBonusBGM, sfxCardIntro, sfxMessagePop, sfxCardTurn, sfxCardTurnHigh,
      sfxWinCount, sfxWinCountStop, sfx3MorePick, sfx3MorePickLightning, sfxCongraturations;
  Ref<Node> goParticleForPickHighWon;
  Ref<Node> darkPannel;
  Ref<Skeleton> AniCardIntro;
  Ref<ParticleEmitter> psLightningBall;
  Ref<Node> BonusBG;
  Ref<Text> txtPickCount;
  Ref<Text> txtTotalWon;
  Ref<Text> txtBet;
  Ref<Node> PickBonus;
  Ref<Node> PickCount;
  Ref<Node> CardBonusResultPopup;
  Ref<Skeleton> skSelectedLight;
  Ref<Node> goCards;
  Ref<Node> goBackPannel;
  Ref<Node> goBackPannelAfterChoose;
  Ref<Skeleton> goAniLastPick;
  Ref<Skeleton> goAni3MorePopup;
  Ref<Node> m_Close;
  Ref<Node> m_ShareButton;

  Ref<Node> m_JPUI;
  float waitTime = 3;
  float timer = 0;
  bool bTimerONOff = true;
  int nRandomNo = 0;
  int nSelectedButton = 0;
  SpinResult m_sr;
  int nPosInArray = kFirstCard;
  int nClickCnt = kPicks;
  int nMaximumPickLimit = kPicks;
  Coins m_bet = 0;
  Coins m_linebet = 0;
  std::vector<int> lstSelected;
  Ref<ISlotUiHandler> m_slotUIHandler;
  Coins m_wonPrize = 0;
  Coins _winCoins = 0;
  FixedOutcomePick m_pick;
};

// The ladder, the grand jackpot and the result panel: "$ " and the prize at once, with collect and
// share for every player (a guest's share only closes). A prize of 0 is collected too, so that the
// panel never waits out its timer without a button.
inline GamePopup::Style PrizePanelStyle() {
  return {.intro = "",
          .loop = "",
          .amount = GamePopup::Amount::Written,
          .onSpace = GamePopup::SpaceAction::None,
          .buttons = ButtonRule::CollectAndShareForEveryone,
          .amountFormat = {.prefix = "$ "}};
}

// The jackpot ladder: four cards, one pick. A jackpot-up card raises the jackpot by one symbol, the
// meters climb, and after a shuffle the player picks again; a coin card ends it with the prize, as
// does reaching nine symbols. Then the jackpot won shows, and the panel with the prize.
class Slot58_JackpotBonusFeaturePopup final : public JackpotWinPopup {
 public:
  static constexpr int kCards = 4;
  static constexpr int kJackpotUp = 1024;
  static constexpr int kCoinCard = 2048;
  static constexpr int kFirstPick = 1;  // Of `extras`.

  void Bind(Binder& b) override;

  using JackpotWinPopup::Init;
  void Init(const SpinResult& sr, int nJackpotCnt, Slot58& slot, const Ref<Node>& jpui,
            Coins WonCoins, Coins nBet, float autoCloseDelay, CloseCallback onCloseCallback = {});

  // Cards 1 to 4.
  void onSelect(int nCardNo);
  void onSpaceInput() override;
  void onShare();
  void Close() override;

  // 9 − n for a jackpot of n symbols, 4 to 9; −1 otherwise.
  static int getCurJackpotWinPos(int nJackpotCnt);
  static std::string getRandomCard();

  int jackpotSize() const { return m_nJackpotCnt; }
  int readPosition() const { return nChooseCnt; }
  Coins jackpotPrize() const { return nJackpotPrize; }

 protected:
  Routine Opening() override;
  void OnFrame() override;

 private:
  Style GetStyle() const override { return PrizePanelStyle(); }

  void initUI();
  void turnOffCardAni();
  void setButtonOn(bool bOn);
  void showAllCard(bool bOn);
  void procAfterChooseCard();
  void WonAni(const Ref<Text>& text) const;
  Ref<Node> Named(std::string_view name) const;
  Ref<Skeleton> Message(std::string_view name) const;
  void ShowMessage(std::string_view name, std::string_view animation) const;
  int64_t Extra(int index) const { return m_sr.extras.Get(index, 0); }
  Coins JackpotOfSize() const;

  Routine ShowAnimation();
  Routine AfterChoose(int nCardNo);
  Routine ActAfterChoose(int card, int nReactType, int nChosenValue);
  Routine EscalateJPUI();
  Routine showJackpotResult();
  Routine AutoClose();

  SFXAudioClipInfo sfxBonusBGM, sfxCardIntro, sfxPickACard, sfxCardTurn, sfxWinCount,
      sfxJackpotPopup, sfxOneMorePick, sfxCardShuffle;
  Ref<Node> JackpotPickBonus;
  Ref<Skeleton> AniCardIntro;
  Ref<Skeleton> AniPopupIntro;
  Ref<Skeleton> AniPopupOutro;
  std::vector<Ref<Skeleton>> AniCard;  // AniCard1 to AniCard4.
  Ref<Node> JackpotCount;
  Ref<Node> darkPannel;
  std::vector<Ref<Text>> txtWon;
  std::vector<Ref<Node>> NormalCard;
  std::vector<Ref<Node>> btnCard;
  Ref<Text> txtBet;

  Ref<Node> m_JPUI;
  int m_nJackpotCnt = 0;
  SpinResult m_sr;
  int nChooseCnt = kFirstPick;
  float waitTime = 2;
  float timer = 0;
  bool bTimerONOff = true;
  int nRandomNo = 0;
  int nSelectedButton = 0;
  Ref<Slot58> m_slot;
  Coins nJackpotPrize = 0;
  Coins _winCoins = 0;
  FixedOutcomePick m_pick;
};

// The grand jackpot of nine symbols, after the coin-up.
class Slot58_GrandJackpotPopup final : public JackpotWinPopup {
 public:
  void Bind(Binder& b) override;
  using JackpotWinPopup::Init;

 protected:
  Routine Opening() override;

 private:
  Style GetStyle() const override { return PrizePanelStyle(); }

  Ref<Skeleton> JackpotBGAni;
};

// A result panel with the prize and the prize in line bets. Nothing in the game opens it.
class Slot58_BonusResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;
  using ResultPopup::Init;
  void Init(Coins WonCoins, Coins nBet, float autoCloseDelay, CloseCallback onCloseCallback = {});

 protected:
  Routine Opening() override;

 private:
  Style GetStyle() const override { return PrizePanelStyle(); }

  Ref<Text> txtBet;
};

}  // namespace lumora
