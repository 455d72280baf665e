#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/base/coins.h"
#include "platform/base/geometry.h"
#include "platform/routines/routine.h"
#include "platform/scene/component.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class AnimatedNumberCount;
class Body;
class CanvasGroup;
class Image;
class Skeleton;
class Text;

// The dice game: the player throws a white and a red die again and again, each throw scores by
// the sum of its faces against the pot, and a seven ends it. The faces are the server's; the
// dice only tumble for show, and the scores are a display: the server's win is credited with the
// result.
class Slot31_DiceMinigame final : public Component {
 public:
  static constexpr float kThrowTimeOut = 30;  // Seconds before a throw goes by itself.
  static constexpr int kSeven = 7;
  static constexpr int kNoRow = 6;  // Below the table, for a sum that no faces make.

  enum class Caption { None, Great, Nice };
  // What a throw's sum scores against the pot, and on which row of the table.
  struct Score {
    Coins pay = 0;
    int row = 0;
    Caption caption = Caption::None;
  };
  // `drawCnt` counts the throws from 1: a seven scores only on the first.
  static Score ScoreOf(int pipCnts, Coins pot, unsigned drawCnt);
  // "1st", "2nd", "11th"; 0 has no suffix.
  static std::string NumberToOrdinal(int number);
  // The faces of throw k (from 0): the list's entries 3k and 3k + 1, or 3 and 4 where it has none.
  static std::pair<int, int> FacesOf(const std::optional<std::vector<int>>& dices, unsigned k);

  void Bind(Binder& b) override;

  void Play(Coins potPay, std::optional<std::vector<int>> diceList, Callback<> onComplete);
  // A throw, when the game is ready for one.
  void ThrowDice();
  // Counts the wait for a throw, and throws when forced or after `kThrowTimeOut`.
  void CheckThrow(bool bForce);
  void Hide();
  bool IsMinigameReady() const { return m_IsMinigameReady; }

  // A face of 1 to 6 shows its picture. 0 spins, -n rolls: out of face n - 6 for n of 7 or more,
  // into face n otherwise.
  static void SetDicePip(const Ref<Node>& dice, int pip);
  static void SetDiceAniTime(const Ref<Node>& dice, float tm);

 protected:
  void OnCreate() override;
  void OnActivate() override;

 private:
  void ResetGame();
  void SetReady(bool ready);
  void UpdateHistory(int wPip, int rPip);
  void ShowPair(int slot, int wPip, int rPip);
  Routine StartSeq();
  Routine ThrowDiceSeq();
  Routine ScoreBoardEX(int pipCnts, unsigned drawCnt);
  Routine UpdateDrawText(Ref<Image> img, bool bHide);
  Routine PulsePrompt();
  void StartCaption(Caption caption);

  Ref<CanvasGroup> GameGroup;
  Ref<Skeleton> Intro;
  Ref<AnimatedNumberCount> CurrentPotPay;
  Ref<Text> BasePotPay;
  Ref<Node> Table;
  Ref<CanvasGroup> ReadGroup;
  Ref<Text> RollCount;
  Ref<Image> DiceOutline;
  Ref<Node> RollButtonBG;
  Ref<Node> dice_white;
  Ref<Node> dice_red;
  Ref<Node> dice_history;
  Ref<Node> ScoreText_First;
  Ref<Node> ScoreText_FtoS;
  Ref<Node> ScoreBoardBG;
  Ref<Skeleton> BoardWinFX;
  Ref<Image> Great;
  Ref<Image> Nice;
  Ref<Image> GameOver;
  Ref<Image> Oops;
  Ref<AnimatedNumberCount> WinPay;
  SFXAudioClipInfo MinigameIntro;
  SFXAudioClipInfo MinigameBGM;
  SoundList DicePipSFX;  // By sum, from 2.
  SFXAudioClipInfo OopsSFX;
  SFXAudioClipInfo DiceDrawSFX;
  SFXAudioClipInfo DiceResultSFX;
  SFXAudioClipInfo GreatSFX;
  SFXAudioClipInfo NiceSFX;

  Ref<Body> diceWhiteRB;
  Ref<Body> diceRedRB;
  bool m_IsMinigameReady = false;
  Callback<> m_OnCompleteCallback;
  bool m_IsDiceReady = false;
  float m_throwTime = 0;
  int m_wDicePip = 0;
  int m_rDicePip = 0;
  Coins m_potPay = 0;
  Coins m_stepPay = 0;
  std::optional<std::vector<int>> m_dicePipList;
  unsigned m_ThrowCount = 0;
  Vec3 m_IntroSize{1, 1, 1};
  Vec3 m_WhiteDiceReadyPos{0, 0, 0};
  Vec3 m_RedDiceReadyPos{0, 0, 0};
  Vec3 m_RollButtonBGPos{0, 0, 0};
  std::vector<Ref<Node>> m_DiceHisList;
  std::deque<std::pair<int, int>> m_HistoryQueue;
  std::vector<Ref<Image>> m_BoardBGList;
  RoutineHandle m_pulse;
};

}  // namespace lumora
