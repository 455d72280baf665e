#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "framework/popups/auto_close_popup.h"
#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/base/coins.h"
#include "slot/engine/model/payline_hit_info.h"
#include "slot/engine/model/spin_result.h"
#include "slot/kit/picks/fixed_outcome_pick.h"
#include "slot/kit/picks/jackpot_pick_board.h"

namespace lumora {

class AnimatedNumberCount;
class Animator;
class Button;
class CanvasGroup;
class Image;
class Skeleton;
class Text;

// The board of the second stage: twelve shells, each of which turns to the next emblem of an
// order drawn for the won jackpot, until that jackpot stands three times.
class Slot84_JackpotPick final : public JackpotPickBoard {
 public:
  static constexpr int kItems = 12;

  // The emblem clicked on sounds so.
  void UsePickSound(const SFXAudioClipInfo& sound) { PickClick = sound; }
  // Every shell face down, shown and ready to be turned once the board plays.
  void Ready();
  void SetItemsInteractable(bool interactable);

 protected:
  void OnCreate() override;
  std::vector<int> MakeResultQueue(int jackpotType) override;
  // No intro of its own: the popup has played it.
  Routine StartSeq(int jackpotType) override;
};

// The pick of slot game 84, in two stages. First the player picks one of the chests: it shows the
// server's coin prize or the jackpot emblem, and the others show decoys. A jackpot then leads to
// the board of shells, on which the won jackpot is found three times. The popup closes itself.
class Slot84_Bonusgame final : public AutoClosePopup {
 public:
  static constexpr float kBeforePicks = 0.9f;
  static constexpr float kPickSeconds = 30;  // Then a pick is made for the player.
  static constexpr float kAfterPick = 2;
  static constexpr float kAfterDecoys = 3;
  static constexpr float kJackpotIntro = 2;
  static constexpr float kMarkAfter = 0.6f;
  static constexpr float kBeforeFinale = 1;
  static constexpr float kAfterFinale = 3;
  static constexpr Coins kPrizeCheckDiv = 100;
  static constexpr int kJackpotTypes = 4;
  static constexpr int kMarksEach = 3;

  void Bind(Binder& b) override;

  // No outcome: it closes at once.
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  // The outcome (the pay on line -4), the jackpot amounts, GRAND first, and the line bet.
  void Init(std::optional<PaylineHitInfo> pickGameInfo, Progs prog, Coins lineBet,
            float autoCloseDelay, CloseCallback onCloseCallback = {});
  void Close() override;
  void onSpaceInput() override;

  static std::string ToUnitD(Coins val, Coins checkDiv);
  // A decoy prize: the line bet times a multiple of the decoy table.
  Coins GetRandomPrize() const;
  void MakeResultQueue(int jackpotType);

  int selectedItem() const { return selectedItemIdx; }
  bool IsClosing() const { return m_IsClose; }
  // The found-count marks of a jackpot type that are on.
  int MarksOn(int jackpotType) const;
  const Ref<Slot84_JackpotPick>& board() const { return m_board; }

 protected:
  void OnCreate() override;

 private:
  // A jackpot outcome, with bucks 6 to 9.
  bool IsJackpotOutcome() const;
  Routine PickCoroutine();
  Routine JackpotStage(int jackpotType);
  Routine MarkFound(int reveal);
  void OnBonusPick(int index);
  void RevealPrize(int item, Coins prize, bool disablesAfter);

  Ref<Node> m_JackpotUI;
  Ref<CanvasGroup> m_BonusPick;
  Ref<CanvasGroup> m_JackpotPick;
  Ref<CanvasGroup> m_BonusPickAni;
  SFXAudioClipInfo BonusPickClickSFX;
  SFXAudioClipInfo BonusPickItemSFX;
  SFXAudioClipInfo BonusPickOtherSFX;
  SFXAudioClipInfo JackpotPickIntroSFX;
  SFXAudioClipInfo JackpotPickItemSFX;
  SFXAudioClipInfo JackpotPickWinSFX;

  Ref<Animator> m_animator;
  std::vector<Ref<AnimatedNumberCount>> m_JackpotTexts;
  std::vector<Ref<Skeleton>> m_BonusPickSkels;
  std::vector<Ref<Text>> m_BonusPickPrizes;
  std::vector<Ref<Button>> m_BonusPickButtons;
  Ref<Slot84_JackpotPick> m_board;
  // The found-count marks, by jackpot type: MINI, MINOR, MAJOR and GRAND.
  std::array<std::vector<Ref<Image>>, kJackpotTypes> m_CountMarks;

  int selectedItemIdx = -1;
  FixedOutcomePick m_pick;
  bool m_IsStepSkip = false;
  bool m_IsClose = false;
  std::optional<PaylineHitInfo> m_pickGameInfo;
  Coins m_lineBet = 0;
};

}  // namespace lumora
