#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/routines/routine.h"
#include "platform/scene/node.h"

namespace lumora {

class Button;
class CanvasGroup;
class Image;
class Layout;
class Skeleton;

// The order in which a match-three board reveals its tiers: two of every tier shuffled, a few
// taken from the front (the won tier's go to the back instead), shuffled again, and the won tier
// once more at the end. So the won tier shows three times, the last time last, and every other at
// most twice. 4 to 9 entries for four tiers. Empty for a tier outside 0 to `tierCount` - 1. From 1
// to `mostTaken` entries are taken from the front.
inline constexpr int kMostTakenFromQueue = 5;
std::vector<int> MakeMatchThreeQueue(int wonTier, int tierCount,
                                     int mostTaken = kMostTakenFromQueue);

// The order of a board that shows every tier three times once all of it is revealed: two of every
// tier and the won tier once more, shuffled, then each other tier once, in rising order. So the
// won tier's third comes by pick 2 x `tierCount` + 1 at the latest, and no other tier's third
// before it. Empty for a tier outside 0 to `tierCount` - 1.
std::vector<int> MakeFullBoardQueue(int wonTier, int tierCount);

// A board of face-down items on which a won jackpot is picked: each pick, wherever it lands,
// reveals the next tier of an order made when the board starts, until the won tier stands three
// times. The tiers' art (`m_JackpotItemObjects`, one skeleton a tier) and the animation names are
// template data; the kit's template "kit/slot/picks/board" lays it out. With `turnsInPlace` an
// item is its button's own skeleton instead, which a pick turns to its tier's skin.
class JackpotPickBoard : public Component {
 public:
  static constexpr float kNoTimeOut = -1;
  static constexpr float kIdleSeconds = 30;
  static constexpr float kStepSeconds = 0.1f;
  static constexpr float kAfterWinSeconds = 2;
  static constexpr float kShowSeconds = 0.3f;
  static constexpr int kMatches = 3;  // Of the won tier, to complete the board.

  // When picks are made for the player.
  struct Pacing {
    float idleSeconds = kIdleSeconds;  // From when the board is ready; `kNoTimeOut` for never.
    float stepSeconds = kStepSeconds;  // After each pick made for the player.
  };
  // What a game's jackpot routine says of `RunSequence`.
  struct Sequence {
    Pacing pacing;
    // True once for each stop press since it was last asked (the machine's step skip).
    std::function<bool()> takeStepSkip;
    // Runs after `Play`, while the board's intro plays.
    std::function<Routine()> afterPlay;
    // From the last reveal to the win; once the last matched item has turned when unset.
    std::optional<float> winDelaySeconds;
    float afterWinSeconds = kAfterWinSeconds;
  };

  void Bind(Binder& b) override;

  void Show();
  void Hide();
  // Builds the order for the won tier and starts the intro; `onComplete` follows the last reveal.
  void Play(int jackpotType, std::function<void()> onComplete);
  // Picks the first item still face down and usable, in board order, with sound. False when none
  // is.
  bool FlipItem();
  // The win of the three matched items, once the last of them has turned, or `delaySeconds` after
  // the last reveal.
  Routine PlayWinAni(std::optional<float> delaySeconds = std::nullopt);
  void HideJackpotItem();
  // Turns every item still face down to the next tier of the order, silently, as no pick.
  void RevealRest();
  void ResetGame();
  void EnableLayoutGroup(bool enable);

  // Waits for the board to be ready, makes picks for the player after the idle time and on each
  // step skip, until the board is complete; then plays the win. Never waits for ever on a board
  // that cannot finish: with no item left to pick, it ends the board.
  Routine PickUntilComplete(Pacing pacing, std::function<bool()> takeStepSkip,
                            std::optional<float> winDelaySeconds = std::nullopt);
  // Show, Play, the game's `afterPlay`, the picks and the win, and `afterWinSeconds`.
  Routine RunSequence(int jackpotType, Sequence sequence);

  bool IsMinigameReady() const { return m_IsMinigameReady; }
  bool IsComplete() const { return m_IsComplete; }
  int jackpotType() const { return m_jackpotType; }
  // The tiers revealed so far, in order.
  const std::vector<int>& revealedTiers() const { return m_JackpotItemObjIdx; }
  const std::deque<int>& resultQueue() const { return m_ResultQueue; }
  // The revealed items, in the order of `revealedTiers`, and those of the won tier among them.
  const std::vector<Ref<Skeleton>>& revealedItems() const { return m_JackpotItemSceneObjectList; }
  const std::vector<Ref<Skeleton>>& wonItems() const { return m_JackpotSkel; }
  // Not yet picked or revealed.
  bool IsFaceDown(const Button& button) const;
  // The skeleton that an item turns to show its tier when it turns in place: its button's own.
  static Ref<Skeleton> FaceOf(const Button& button);

 protected:
  void OnCreate() override;

  // The reveal order: `MakeMatchThreeQueue`, or `MakeFullBoardQueue` with `fillsBoard`, unless a
  // game draws another.
  virtual std::vector<int> MakeResultQueue(int jackpotType);
  // The intro, up to the board being ready.
  virtual Routine StartSeq(int jackpotType);
  // What an intro of a game's own calls: `Deal` makes the order for the won tier (false when it
  // has nothing to reveal, and the board is then complete); `MarkReady` lets the picks in.
  bool Deal(int jackpotType);
  void MarkReady() { m_IsMinigameReady = true; }
  // The animation that one of the names below stands for on an item of `tier`; the name itself
  // unless a game's art names its animations by tier.
  virtual std::string AnimationFor(const std::string& name, int /*tier*/) const { return name; }
  void OnButtonClick(const Ref<Button>& button, bool bPlaySFX);

  Ref<CanvasGroup> m_ItemRoot;
  std::vector<Ref<Layout>> m_RowItemRoot;
  Ref<Image> m_MinigameBG;
  Ref<Skeleton> m_JackpotIntro;
  std::vector<Ref<Button>> m_Buttons;
  std::vector<Ref<Skeleton>> m_JackpotItemObjects;  // By tier.
  SFXAudioClipInfo PickBG, PickIntro, PickClick;
  SFXAudioClipInfo PickWin;  // Also bound as "PickEnd".

  std::string introName = "intro";
  std::string pickName = "pick";
  // Queued after `pickName` on a revealed item, where the art turns before it shows its tier; the
  // pick's own end still times the pair and the win.
  std::string revealName;
  bool revealLoops = false;     // `revealName` loops.
  std::string pairName;         // Looped on both items of a tier once it shows twice.
  std::string wonName = "win";  // Played on the won tier's items at the end.
  bool wonLoops = false;        // `wonName` loops until the board is reset.
  std::string otherName;        // Played on the others at the end; none stops them.
  // At the end the others stop in their set-up pose, and they and the items left are tinted grey.
  bool greysOthers = false;
  float itemsAfter = 0;  // Seconds into the intro when the items show.
  // The intro turns opaque only as the items show, keeping until then the alpha it was left at
  // (the last board's end leaves it clear); else it is opaque from its start.
  bool introShowsWithItems = false;
  float itemsFadeIn = 0;        // Over which the items fade in as they show; 0: at the intro's end.
  float introSoundAt = -1;      // Seconds into the intro for `PickIntro`; -1 for none.
  float settleSeconds = 0;      // After the intro, before the board is ready.
  bool musicWithIntro = false;  // The music starts with the intro, else when ready.
  bool musicFadesIn = true;     // Where it starts with the intro, it fades in.
  // So often an idle item hides its first child and plays `shineName` on its second; 0: never.
  int shineEveryFrames = 0;
  std::string shineName = "loop";
  bool shinesOnceRevealed = true;  // Items still shine once the last tier is revealed.
  // A pick turns the item's own skeleton to `tierSkins` of its tier, from its set-up pose, and
  // plays `pickName` there; its button stays shown, and no longer takes clicks. A reset turns it
  // back to `coverSkin`.
  bool turnsInPlace = false;
  bool fillsBoard = false;  // The order is `MakeFullBoardQueue`'s.
  std::vector<std::string> tierSkins;
  std::string coverSkin = "default";

 private:
  void Complete();
  // Turns the item of `button` to `tier`, and returns its revealed skeleton.
  Ref<Skeleton> Reveal(const Ref<Button>& button, int tier);
  Routine ShineSeq();
  static Routine Shine(Ref<Node> item, std::string name);
  static Routine LoopPair(Ref<Skeleton> earlier, Ref<Skeleton> later, std::string name,
                          float delay);

  std::deque<int> m_ResultQueue;
  std::function<void()> m_OnCompleteCallback;
  std::vector<Ref<Skeleton>> m_JackpotItemSceneObjectList;
  std::vector<int> m_JackpotItemObjIdx;
  std::vector<Ref<Skeleton>> m_JackpotSkel;  // The won tier's.
  std::vector<Ref<Button>> m_turned;         // Picked or revealed.
  float m_winPlayTime = 0;
  int m_jackpotType = -1;
  bool m_IsMinigameReady = false;
  bool m_IsComplete = false;
};

}  // namespace lumora
