/*
 * Runs a pick-the-jackpot board whose order of reveals is settled before the first tap. Play deals
 * a queue of tiers and runs the intro, which ends by setting m_IsMinigameReady; each pick, by tap
 * or by FlipItem, then takes the next tier off the queue, whichever item was picked. The board is
 * complete at kMatches items of the won tier or when the queue is empty. PickUntilComplete drives
 * this for a waiting caller and ends with the win animation. ResetGame has to run between two
 * games, since neither Play nor Deal clears the state of the last one.
 */
#include "slot/kit/picks/jackpot_pick_board.h"

#include <algorithm>

#include "framework/extensions/list_extensions.h"
#include "framework/sound/sound_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/base/log.h"
#include "platform/render/renderer.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout.h"

namespace lumora {
namespace {

constexpr int kOfEachTier = 2;
constexpr int kLeastDropped = 1;
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

}  // namespace

// The won tier occurs three times in all and the others at most twice, and its third comes as the
// last reveal. For 4 tiers the list starts with 8 entries; if 3 are examined and one of them is
// the won tier, 2 go, and the final one makes 7. A won tier outside the range gives an empty
// queue.
std::vector<int> MakeMatchThreeQueue(int wonTier, int tierCount, int mostTaken) {
  if (wonTier < 0 || wonTier >= tierCount) return {};
  std::vector<int> list;
  for (int tier = 0; tier < tierCount; ++tier) list.insert(list.end(), kOfEachTier, tier);
  IListExtensions::Shuffle(list);
  const int examined = Random::Range(kLeastDropped, mostTaken + 1);
  for (int i = 0; i < examined && !list.empty(); ++i) {
    // A won tier at the front goes to the back instead of being lost, so two of it are still there
    // for the second shuffle.
    if (list.front() == wonTier) list.push_back(wonTier);
    list.erase(list.begin());
  }
  IListExtensions::Shuffle(list);
  list.push_back(wonTier);
  return list;
}

std::vector<int> MakeFullBoardQueue(int wonTier, int tierCount) {
  if (wonTier < 0 || wonTier >= tierCount) return {};
  std::vector<int> list;
  for (int tier = 0; tier < tierCount; ++tier) list.insert(list.end(), kOfEachTier, tier);
  list.push_back(wonTier);
  IListExtensions::Shuffle(list);
  // The third of each other tier comes after the shuffled part, so the won tier is the first to
  // reach three: 4 tiers give 9 shuffled entries and 3 behind them, 12 in all.
  for (int tier = 0; tier < tierCount; ++tier) {
    if (tier != wonTier) list.push_back(tier);
  }
  return list;
}

LUMORA_COMPONENT(JackpotPickBoard);

void JackpotPickBoard::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("m_ItemRoot", m_ItemRoot);
  b.Field("m_RowItemRoot", m_RowItemRoot);
  b.Field("m_MinigameBG", m_MinigameBG);
  b.Field("m_JackpotIntro", m_JackpotIntro);
  b.Field("m_Buttons", m_Buttons);
  b.Field("m_JackpotItemObjects", m_JackpotItemObjects);
  b.Field("PickBG", PickBG);
  b.Field("PickIntro", PickIntro);
  b.Field("PickClick", PickClick);
  b.Field("PickWin", PickWin);
  b.Field("PickEnd", PickWin);
  b.Field("introName", introName);
  b.Field("pickName", pickName);
  b.Field("revealName", revealName);
  b.Field("revealLoops", revealLoops);
  b.Field("pairName", pairName);
  b.Field("wonName", wonName);
  b.Field("wonLoops", wonLoops);
  b.Field("otherName", otherName);
  b.Field("itemsAfter", itemsAfter);
  b.Field("introShowsWithItems", introShowsWithItems);
  b.Field("itemsFadeIn", itemsFadeIn);
  b.Field("introSoundAt", introSoundAt);
  b.Field("settleSeconds", settleSeconds);
  b.Field("musicWithIntro", musicWithIntro);
  b.Field("musicFadesIn", musicFadesIn);
  b.Field("shineEveryFrames", shineEveryFrames);
  b.Field("shineName", shineName);
  b.Field("greysOthers", greysOthers);
  b.Field("turnsInPlace", turnsInPlace);
  b.Field("fillsBoard", fillsBoard);
  b.Field("tierSkins", tierSkins);
  b.Field("coverSkin", coverSkin);
}

void JackpotPickBoard::OnCreate() {
  for (const Ref<Button>& button : m_Buttons) {
    button->onClick.Subscribe(this, [this, button] {
      // OnButtonClick does not check for a finished intro or an item already turned, so taps are
      // filtered here.
      if (m_IsMinigameReady && !m_IsComplete && !m_ResultQueue.empty() && IsFaceDown(*button)) {
        OnButtonClick(button, true);
      }
    });
  }
  if (shineEveryFrames > 0) StartRoutine(ShineSeq());
  ResetGame();
}

void JackpotPickBoard::Show() {
  if (m_MinigameBG) FadeTo(*m_MinigameBG, 1, kShowSeconds);
  GetNode().SetActive(true);
}

void JackpotPickBoard::Hide() {
  if (m_MinigameBG) FadeTo(*m_MinigameBG, 0, kShowSeconds);
  GetNode().SetActive(false);
}

void JackpotPickBoard::Play(int jackpotType, std::function<void()> onComplete) {
  if (m_ItemRoot) CompleteTweens(m_ItemRoot);
  // Set before the routine starts, because Deal completes the game at once when there is no tier
  // to reveal.
  m_OnCompleteCallback = std::move(onComplete);
  StartRoutine(StartSeq(jackpotType));
}

std::vector<int> JackpotPickBoard::MakeResultQueue(int jackpotType) {
  // The tiers are the skins of items that turn in place, else the art.
  const int tiers = static_cast<int>(turnsInPlace ? tierSkins.size() : m_JackpotItemObjects.size());
  return fillsBoard ? MakeFullBoardQueue(jackpotType, tiers)
                    : MakeMatchThreeQueue(jackpotType, tiers);
}

bool JackpotPickBoard::Deal(int jackpotType) {
  m_jackpotType = jackpotType;
  const std::vector<int> queue = MakeResultQueue(jackpotType);
  m_ResultQueue.insert(m_ResultQueue.end(), queue.begin(), queue.end());
  if (m_ResultQueue.empty()) {
    LogWarning("A jackpot board was started with no tier to reveal");
    Complete();
    return false;
  }
  if (std::ssize(m_ResultQueue) > std::ssize(m_Buttons)) {
    LogWarning("A jackpot board has fewer items than picks to reveal");
  }
  return true;
}

Routine JackpotPickBoard::StartSeq(int jackpotType) {
  if (!Deal(jackpotType)) co_return;
  EnableLayoutGroup(true);
  if (musicWithIntro) SoundManager::Instance().PlayBGM(PickBG.audioClip, {.fadeIn = musicFadesIn});

  float introLength = 0;
  if (m_JackpotIntro) {
    m_JackpotIntro->GetNode().SetActive(true);
    m_JackpotIntro->ClearTrack(0);
    m_JackpotIntro->SetToSetupPose();
    if (!introShowsWithItems) m_JackpotIntro->SetAlpha(1);
    m_JackpotIntro->Play(introName);
    introLength = m_JackpotIntro->LengthOf(introName);
  }
  if (itemsAfter > 0) co_await Seconds(itemsAfter);
  if (m_JackpotIntro && introShowsWithItems) m_JackpotIntro->SetAlpha(1);
  for (const Ref<Button>& button : m_Buttons) button->GetNode().SetActive(true);
  if (m_ItemRoot && itemsFadeIn > 0) {
    m_ItemRoot->SetAlpha(0);
    FadeTo(*m_ItemRoot, 1, itemsFadeIn);
  }
  // The sound splits the wait but does not lengthen it: with an intro of 2 s and introSoundAt 0.5,
  // it plays after 0.5 s and 1.5 s follow. A negative introSoundAt means no sound.
  if (introSoundAt >= 0) {
    co_await Seconds(introSoundAt);
    SoundManager::Instance().PlayFX(PickIntro);
    co_await Seconds(introLength - introSoundAt);
  } else {
    co_await Seconds(introLength);
  }
  // The items have been active since before the intro wait, but transparent from ResetGame;
  // without a fade they appear here.
  if (m_ItemRoot && itemsFadeIn <= 0) m_ItemRoot->SetAlpha(1);
  if (m_JackpotIntro) m_JackpotIntro->SetAlpha(0);
  if (settleSeconds > 0) co_await Seconds(settleSeconds);
  if (m_JackpotIntro) m_JackpotIntro->GetNode().SetActive(false);
  // Reveal switches items off and adds art under m_ItemRoot, so the layouts stop arranging before
  // the first pick.
  EnableLayoutGroup(false);
  if (!musicWithIntro) SoundManager::Instance().PlayBGM(PickBG.audioClip);
  m_IsMinigameReady = true;
}

Ref<Skeleton> JackpotPickBoard::FaceOf(const Button& button) {
  const Node& node = button.GetNode();
  if (const Ref<Skeleton> own = node.Get<Skeleton>()) return own;
  return node.GetInChildren<Skeleton>(Inactive::Include);
}

bool JackpotPickBoard::IsFaceDown(const Button& button) const {
  // An item that is swapped for art is inactive once turned; one that turns in place stays active,
  // so there m_turned alone decides.
  if (!turnsInPlace && !button.GetNode().IsActiveSelf()) return false;
  return std::ranges::none_of(
      m_turned, [&button](const Ref<Button>& turned) { return turned.Get() == &button; });
}

Ref<Skeleton> JackpotPickBoard::Reveal(const Ref<Button>& button, int tier) {
  Node& picked = button->GetNode();
  // Recorded before the face is looked up, so that even an item without a skeleton counts as
  // turned.
  m_turned.push_back(button);
  Ref<Skeleton> item;
  if (turnsInPlace) {
    button->SetInteractable(false);
    item = FaceOf(*button);
    if (!item) return {};
    if (tier >= 0 && tier < std::ssize(tierSkins)) item->SetSkin(tierSkins[tier]);
    item->SetToSetupPose();
  } else {
    const Vec3 where = picked.WorldPosition();
    picked.SetActive(false);
    const Ref<Skeleton> art = m_JackpotItemObjects.at(tier);
    const Ref<Node> parent = m_ItemRoot ? &m_ItemRoot->GetNode() : &GetNode();
    // A copy, so the template's art can serve several items of a tier; ResetGame destroys it.
    Node& node = Instantiate(art->GetNode(), parent);
    node.SetActive(true);
    node.SetWorldPosition(where);
    item = node.Get<Skeleton>();
  }
  // The two lists run in parallel: index i in both is the same item.
  m_JackpotItemSceneObjectList.push_back(item);
  m_JackpotItemObjIdx.push_back(tier);
  return item;
}

// Turns leftover items face up without sound, animation or match counting, so it also works on a
// completed board and does not itself complete one.
void JackpotPickBoard::RevealRest() {
  for (const Ref<Button>& button : m_Buttons) {
    if (m_ResultQueue.empty()) break;
    if (!IsFaceDown(*button)) continue;
    const int tier = m_ResultQueue.front();
    m_ResultQueue.pop_front();
    Reveal(button, tier);
  }
}

void JackpotPickBoard::OnButtonClick(const Ref<Button>& button, bool bPlaySFX) {
  if (m_ResultQueue.empty() || m_IsComplete) return;
  const int tier = m_ResultQueue.front();
  m_ResultQueue.pop_front();

  // Counted before Reveal adds the new item, so an earlierCount of 1 means that this pick makes
  // the pair; a third of the tier starts no new loop.
  Ref<Skeleton> earlier;
  int earlierCount = 0;
  for (int i = 0; i < std::ssize(m_JackpotItemObjIdx); ++i) {
    if (m_JackpotItemObjIdx[i] != tier) continue;
    ++earlierCount;
    earlier = m_JackpotItemSceneObjectList[i];
  }

  const Ref<Skeleton> item = Reveal(button, tier);
  if (bPlaySFX) SoundManager::Instance().PlayFX(PickClick);
  // An item without a face has still used up its tier, so the end of the queue has to be checked
  // here too.
  if (!item) {
    if (m_ResultQueue.empty()) Complete();
    return;
  }
  const std::string pick = AnimationFor(pickName, tier);
  item->Play(pick);
  if (!revealName.empty()) item->Queue(AnimationFor(revealName, tier), revealLoops);

  const float pickLength = item->LengthOf(pick);
  if (earlierCount == 1 && !pairName.empty()) {
    lumora::StartRoutine(*item, LoopPair(earlier, item, AnimationFor(pairName, tier), pickLength));
  }
  if (tier == m_jackpotType) {
    // PlayWinAni waits this long by default, so the last winning pick plays out first.
    m_winPlayTime = pickLength;
    m_JackpotSkel.push_back(item);
  }
  if (m_ResultQueue.empty() || std::ssize(m_JackpotSkel) >= kMatches) Complete();
}

Routine JackpotPickBoard::LoopPair(Ref<Skeleton> earlier, Ref<Skeleton> later, std::string name,
                                   float delay) {
  co_await Seconds(delay);
  if (earlier) earlier->Loop(name);
  if (later) later->Loop(name);
}

void JackpotPickBoard::Complete() {
  m_IsComplete = true;
  if (m_OnCompleteCallback) m_OnCompleteCallback();
}

bool JackpotPickBoard::FlipItem() {
  for (const Ref<Button>& button : m_Buttons) {
    if (!IsFaceDown(*button) || (turnsInPlace && !button->IsUsable())) continue;
    OnButtonClick(button, true);
    return true;
  }
  return false;
}

Routine JackpotPickBoard::PlayWinAni(std::optional<float> delaySeconds) {
  co_await Seconds(delaySeconds.value_or(m_winPlayTime));
  SoundManager::Instance().PlayFX(PickWin);
  for (int i = 0; i < std::ssize(m_JackpotItemSceneObjectList); ++i) {
    Skeleton& item = *m_JackpotItemSceneObjectList[i];
    item.ClearTracks();
    const int tier = m_JackpotItemObjIdx[i];
    if (tier == m_jackpotType) {
      item.Play(AnimationFor(wonName, tier), wonLoops);
    } else if (!otherName.empty()) {
      item.Play(AnimationFor(otherName, tier));
    } else if (greysOthers) {
      item.SetToSetupPose();
      item.SetColor(kGrey);
    }
  }
  if (greysOthers) {
    for (const Ref<Button>& button : m_Buttons) button->GetNode().GetOrAdd<Tint>().color = kGrey;
  }
  // Closes the board to taps and shines until the next intro has run.
  m_IsMinigameReady = false;
}

void JackpotPickBoard::HideJackpotItem() {
  if (m_ItemRoot) m_ItemRoot->SetAlpha(0);
}

void JackpotPickBoard::ResetGame() {
  m_ResultQueue.clear();
  m_IsMinigameReady = false;
  m_IsComplete = false;
  m_jackpotType = -1;
  m_winPlayTime = 0;
  m_JackpotSkel.clear();
  m_turned.clear();
  if (m_JackpotIntro) {
    CompleteTweens(m_JackpotIntro);
    m_JackpotIntro->GetNode().SetActive(false);
  }
  if (m_ItemRoot) {
    // Ends a running fade first, which would otherwise overwrite the alpha set next.
    CompleteTweens(m_ItemRoot);
    m_ItemRoot->SetAlpha(0);
  }
  for (const Ref<Button>& button : m_Buttons) {
    Node& node = button->GetNode();
    node.SetActive(false);
    if (turnsInPlace) {
      button->SetInteractable(true);
      if (const Ref<Skeleton> face = FaceOf(*button)) {
        face->SetSkin(coverSkin);
        face->SetToSetupPose();
      }
    }
    if (const Ref<Tint> tint = node.Get<Tint>()) tint->color = Color{};
    // Undoes a shine that was cut short between its two swaps.
    if (shineEveryFrames > 0 && node.Children().size() >= 2) {
      node.Child(0).SetActive(true);
      node.Child(1).SetActive(false);
    }
  }
  // Items turned in place are the buttons' own faces; only the art copies may be destroyed.
  if (!turnsInPlace) {
    for (const Ref<Skeleton>& item : m_JackpotItemSceneObjectList) {
      if (item) item->GetNode().Destroy();
    }
  }
  m_JackpotItemSceneObjectList.clear();
  m_JackpotItemObjIdx.clear();
}

void JackpotPickBoard::EnableLayoutGroup(bool enable) {
  if (m_ItemRoot) {
    if (const Ref<Layout> column = m_ItemRoot->GetNode().Get<Layout>()) column->SetEnabled(enable);
  }
  for (const Ref<Layout>& row : m_RowItemRoot) row->SetEnabled(enable);
}

Routine JackpotPickBoard::PickUntilComplete(Pacing pacing, std::function<bool()> takeStepSkip,
                                            std::optional<float> winDelaySeconds) {
  const auto stepSkipped = [&takeStepSkip] { return takeStepSkip && takeStepSkip(); };
  // A failed Deal completes the board without making it ready, so either flag ends the wait.
  co_await Until([this] { return m_IsMinigameReady || m_IsComplete; });
  double idle = 0;
  // Takes and drops a skip asked for during the intro, so that it does not turn an item.
  stepSkipped();
  while (!m_IsComplete) {
    // idle runs from the opening of the picks, and a tap does not restart it. With idleSeconds 10
    // and stepSeconds 0.5, the first item turns by itself just after 10 s, and since idle stays
    // above 10 the rest follow about 0.5 s apart.
    const bool timedOut = pacing.idleSeconds != kNoTimeOut && idle > pacing.idleSeconds;
    if (timedOut || stepSkipped()) {
      if (!FlipItem()) {
        LogWarning("A jackpot board ran out of items before its last reveal");
        m_ResultQueue.clear();
        Complete();
        break;
      }
      co_await Seconds(pacing.stepSeconds);
      idle += pacing.stepSeconds;
      stepSkipped();
    }
    co_await NextFrame();
    idle += Clock::Delta();
  }
  if (!m_JackpotItemSceneObjectList.empty()) co_await PlayWinAni(winDelaySeconds);
}

// The intro runs in its own routine while afterPlay is awaited, so the two overlap and
// PickUntilComplete moves on once both are done.
Routine JackpotPickBoard::RunSequence(int jackpotType, Sequence sequence) {
  Show();
  Play(jackpotType, nullptr);
  if (sequence.afterPlay) co_await sequence.afterPlay();
  co_await PickUntilComplete(sequence.pacing, sequence.takeStepSkip, sequence.winDelaySeconds);
  co_await Seconds(sequence.afterWinSeconds);
}

Routine JackpotPickBoard::ShineSeq() {
  while (true) {
    // OnCreate starts this routine only for a positive shineEveryFrames; with 0 the loop would
    // never yield.
    for (int frame = 0; frame < shineEveryFrames; ++frame) co_await NextFrame();
    if (!m_IsMinigameReady || m_Buttons.empty()) continue;
    if (!shinesOnceRevealed && m_ResultQueue.empty()) continue;
    const Ref<Button> button = m_Buttons[Random::Range(0, static_cast<int>(m_Buttons.size()))];
    if (button->GetNode().IsActiveSelf()) StartRoutine(Shine(&button->GetNode(), shineName));
  }
}

Routine JackpotPickBoard::Shine(Ref<Node> item, std::string name) {
  if (item->Children().size() < 2) co_return;
  Node& face = item->Child(0);
  Node& shine = item->Child(1);
  const Ref<Skeleton> skeleton = shine.Get<Skeleton>();
  if (!skeleton) co_return;
  face.SetActive(false);
  shine.SetActive(true);
  skeleton->SetAlpha(1);
  skeleton->Play(name);
  co_await Seconds(skeleton->LengthOf(name));
  skeleton->SetAlpha(0);
  shine.SetActive(false);
  face.SetActive(true);
}

}  // namespace lumora
