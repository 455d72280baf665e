/*
 * Runs the dice table shown over the reels: an intro, then throw after throw until the faces add
 * up to seven, which fires the completion callback. The faces come from the list handed to `Play`;
 * the physics and roll clips only dress up a result already known. The owner activates the node,
 * calls `Play`, waits for the ready flag and then calls `CheckThrow` every frame, which throws on
 * a stop press or a timeout. Scoring and captions run as routines beside the throw, so their
 * lengths must fit its pauses. `Hide` fades the table and resets it for the next game.
 */
#include "games/slot31/slot31_dice_minigame.h"

#include <array>

#include "framework/counting/animated_number_count.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/string_util.h"
#include "platform/animation/skeleton.h"
#include "platform/physics/body.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr int kFaces = 6;
constexpr int kFallbackWhite = 3;  // A throw the list has no faces for: a seven.
constexpr int kFallbackRed = 4;
constexpr int kEntriesPerThrow = 3;

constexpr float kOpenSeconds = 0.3f;
constexpr float kIntroSpeed = 0.6f;
constexpr float kIntroFade = 0.8f;
constexpr float kPromptFade = 0.3f;

// A throw: the dice grow, are flung, spin, slow down and roll onto their faces.
constexpr float kThrowScale = 1.8f;
constexpr float kSettleScaleSeconds = 1.3f;
constexpr float kForceScale = 10;
constexpr float kAfterFling = 0.167f;
constexpr float kSpinSeconds = 0.5f;
constexpr float kSlowSpeed = 0.7f;
constexpr float kSlowSeconds = 0.3f;
constexpr float kRollInSeconds = 0.3f;
constexpr float kFacesShownSeconds = 0.57f;
constexpr float kBackSeconds = 0.5f;
constexpr float kAfterScore = 1;
constexpr float kSevenGreatSeconds = 2;
constexpr float kSevenOverSeconds = 1;

// The prompt pulses every 36 frames while the game is shown: the outline dims and comes back,
// the roll button sways to one side and then to the other, each over one step. At 60 frames a
// second one pulse ends as the next begins.
constexpr int kPulseEveryFrames = 36;
constexpr float kPulseStep = 0.3f;
constexpr float kPulseSway = 5;

// The scoring row blinks: on, then six steps, the last held longer, then off.
constexpr float kBlinkStep = 0.25f;
constexpr float kBlinkLastHold = 0.5f;
constexpr int kBlinkSteps = 6;
constexpr float kWinFxFade = 0.2f;

// A caption wipes in, holds and wipes out.
constexpr float kCaptionAppear = 0.4f;
constexpr float kCaptionKeep = 1.4f;
constexpr float kCaptionRate = 2.5f;

constexpr float kHideFade = 0.5f;

void ShowOnlyChild(const Ref<Node>& dice, int shown) {
  for (int i = 0; i < static_cast<int>(dice->Children().size()); ++i) {
    dice->Child(i).SetActive(i == shown);
  }
}

Ref<Skeleton> RollOf(const Ref<Node>& dice) {
  if (!dice || dice->Children().empty()) return nullptr;
  return dice->Child(0).Get<Skeleton>();
}

// The pot times a fraction, in single precision and cut toward zero, as the table shows it.
Coins FractionOf(Coins pot, float fraction) {
  // The cut matters for odd or small pots: half of 1001 is 500, and a fifth of 4 is 0.
  return static_cast<Coins>(static_cast<float>(pot) * fraction);
}

}  // namespace

LUMORA_COMPONENT(Slot31_DiceMinigame);

void Slot31_DiceMinigame::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("GameGroup", GameGroup);
  b.Field("Intro", Intro);
  b.Field("CurrentPotPay", CurrentPotPay);
  b.Field("BasePotPay", BasePotPay);
  b.Field("Table", Table);
  b.Field("ReadGroup", ReadGroup);
  b.Field("RollCount", RollCount);
  b.Field("DiceOutline", DiceOutline);
  b.Field("RollButtonBG", RollButtonBG);
  b.Field("dice_white", dice_white);
  b.Field("dice_red", dice_red);
  b.Field("dice_history", dice_history);
  b.Field("ScoreText_First", ScoreText_First);
  b.Field("ScoreText_FtoS", ScoreText_FtoS);
  b.Field("ScoreBoardBG", ScoreBoardBG);
  b.Field("BoardWinFX", BoardWinFX);
  b.Field("Great", Great);
  b.Field("Nice", Nice);
  b.Field("GameOver", GameOver);
  b.Field("Oops", Oops);
  b.Field("WinPay", WinPay);
  b.Field("MinigameIntro", MinigameIntro);
  b.Field("MinigameBGM", MinigameBGM);
  b.Field("DicePipSFX", DicePipSFX);
  b.Field("OopsSFX", OopsSFX);
  b.Field("DiceDrawSFX", DiceDrawSFX);
  b.Field("DiceResultSFX", DiceResultSFX);
  b.Field("GreatSFX", GreatSFX);
  b.Field("NiceSFX", NiceSFX);
  b.Handler("ThrowDice", &Slot31_DiceMinigame::ThrowDice);
}

// ---- Rules

Slot31_DiceMinigame::Score Slot31_DiceMinigame::ScoreOf(int pipCnts, Coins pot, unsigned drawCnt) {
  // These pays feed only the table's own display; the popup that follows takes its win from the
  // spin result. A change here without the same change in the results would make the two amounts
  // disagree. `drawCnt` counts from 1, so a seven pays four times the pot on the first throw and
  // nothing later.
  switch (pipCnts) {
    case 2:
    case 12: return {.pay = pot * 5, .row = 0, .caption = Caption::Great};
    case 3:
    case 11: return {.pay = pot * 2, .row = 1, .caption = Caption::Nice};
    case 4:
    case 10: return {.pay = pot, .row = 2};
    case 5:
    case 9: return {.pay = FractionOf(pot, 0.5f), .row = 3};
    case 6:
    case 8: return {.pay = FractionOf(pot, 0.2f), .row = 4};
    case kSeven:
      if (drawCnt == 1) return {.pay = pot * 4, .row = 5, .caption = Caption::Great};
      return {.pay = 0, .row = 5};
    default:  // No pair of faces makes it: no row.
      return {.pay = 0, .row = kNoRow};
  }
}

std::string Slot31_DiceMinigame::NumberToOrdinal(int number) {
  if (number == 0) return "0";
  const int lastTwo = number % 100;
  std::string_view suffix = "th";
  // The teens take "th" whatever their last digit: 12 gives "12th" and 112 gives "112th", while 22
  // gives "22nd".
  if (lastTwo < 11 || lastTwo > 19) {
    switch (number % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return std::to_string(number) + std::string(suffix);
}

std::pair<int, int> Slot31_DiceMinigame::FacesOf(const std::optional<std::vector<int>>& dices,
                                                 unsigned k) {
  // Each throw owns three entries, of which the first two are read here: throw 0 uses entries 0
  // and 1, throw 1 uses 3 and 4. A missing or too short list yields 3 and 4, a seven, so the game
  // ends instead of waiting for faces that never come.
  const size_t white = static_cast<size_t>(k) * kEntriesPerThrow;
  if (!dices || dices->size() <= white + 1) return {kFallbackWhite, kFallbackRed};
  return {(*dices)[white], (*dices)[white + 1]};
}

// ---- The dice

void Slot31_DiceMinigame::SetDicePip(const Ref<Node>& dice, int pip) {
  if (!dice) return;
  // One number selects both the look and the clip. From 1 up it shows the still face, the child at
  // that index; zero and below show child 0, the rolling skeleton. With seven children, 0 spins,
  // -3 plays "rollin3", and -9 plays "rollout3", since 9 + 1 - 7 is 3. The number of children is
  // therefore part of the encoding, and adding one would shift the rollout names.
  if (pip >= 1) {
    ShowOnlyChild(dice, pip);
    return;
  }
  ShowOnlyChild(dice, 0);
  const Ref<Skeleton> roll = RollOf(dice);
  if (!roll) return;
  const int children = static_cast<int>(dice->Children().size());
  const int n = -pip;
  std::string name = "diceSpin";
  if (n >= children) {
    name = "rollout" + std::to_string(n + 1 - children);
  } else if (n > 0) {
    name = "rollin" + std::to_string(n);
  }
  roll->SetToSetupPose();
  roll->ClearTracks();
  roll->Play(name, /*loop=*/true)->timeScale = 1;
}

void Slot31_DiceMinigame::SetDiceAniTime(const Ref<Node>& dice, float tm) {
  const Ref<Skeleton> roll = RollOf(dice);
  if (!roll) return;
  if (const auto playing = roll->Current()) playing->timeScale = tm;
}

// ---- The game

void Slot31_DiceMinigame::OnCreate() {
  // The designed size and resting places have to be read before `ResetGame` below, which scales
  // the intro to zero and puts the dice and button back at these stored places.
  if (Intro) m_IntroSize = Intro->GetNode().LocalScale();
  if (dice_white) m_WhiteDiceReadyPos = dice_white->LocalPosition();
  if (dice_red) m_RedDiceReadyPos = dice_red->LocalPosition();
  if (RollButtonBG) m_RollButtonBGPos = RollButtonBG->LocalPosition();
  if (dice_white) diceWhiteRB = dice_white->Get<Body>();
  if (dice_red) diceRedRB = dice_red->Get<Body>();
  if (dice_history) {
    for (int i = 0; i < static_cast<int>(dice_history->Children().size()); ++i) {
      m_DiceHisList.push_back(&dice_history->Child(i));
    }
  }
  if (ScoreBoardBG) {
    for (int i = 0; i < static_cast<int>(ScoreBoardBG->Children().size()); ++i) {
      m_BoardBGList.push_back(ScoreBoardBG->Child(i).Get<Image>());
    }
  }
  ResetGame();
}

void Slot31_DiceMinigame::OnActivate() { m_pulse = StartRoutine(PulsePrompt()); }

Routine Slot31_DiceMinigame::PulsePrompt() {
  for (;;) {
    // The wait comes first, so the prompt stays still for 36 frames after activation.
    for (int frame = 0; frame < kPulseEveryFrames; ++frame) co_await NextFrame();
    if (DiceOutline) {
      FadeTo(DiceOutline, 0, kPulseStep);
      FadeTo(DiceOutline, 1, kPulseStep).Delay(kPulseStep);
    }
    if (RollButtonBG) {
      // Both targets are measured from the stored resting place, not from where the button is now,
      // so repeated pulses cannot make it drift.
      MoveXTo(RollButtonBG, m_RollButtonBGPos.x - kPulseSway, kPulseStep);
      MoveXTo(RollButtonBG, m_RollButtonBGPos.x + kPulseSway, kPulseStep).Delay(kPulseStep);
    }
  }
}

void Slot31_DiceMinigame::ResetGame() {
  m_IsMinigameReady = false;
  // This ends the prompt's pulse as well, and only `OnActivate` starts that again. A reset must
  // therefore be followed by a new activation if the prompt is to pulse.
  StopAllRoutines();
  m_ThrowCount = 0;
  if (RollCount) RollCount->SetText(NumberToOrdinal(1));
  for (const Ref<Body>& body : {diceWhiteRB, diceRedRB}) {
    if (body) body->SetSimulated(false);
  }
  // Random faces to rest on before the first throw. They choose the first rollout clip and have no
  // part in the score.
  m_wDicePip = Random::Range(1, kFaces + 1);
  m_rDicePip = Random::Range(1, kFaces + 1);
  SetReady(false);
  if (ReadGroup) ReadGroup->SetAlpha(1);
  const std::array<std::pair<Ref<Node>, Vec3>, 2> dice = {
      {{dice_white, m_WhiteDiceReadyPos}, {dice_red, m_RedDiceReadyPos}}};
  for (const auto& [die, ready] : dice) {
    if (!die) continue;
    SetDicePip(die, die == dice_white ? m_wDicePip : m_rDicePip);
    // Running tweens go first; a die still on its way back or shrinking would otherwise overwrite
    // the pose set here.
    KillTweens(die);
    die->SetLocalPosition(ready);
    die->SetLocalRotation({0, 0, 0});
    die->SetLocalScale(1);
  }
  if (DiceOutline) {
    KillTweens(DiceOutline);
    DiceOutline->SetAlpha(1);
  }
  if (RollButtonBG) {
    KillTweens(RollButtonBG);
    RollButtonBG->SetLocalPosition(m_RollButtonBGPos);
  }
  if (Intro) {
    KillTweens(Intro);
    KillTweens(&Intro->GetNode());
    Intro->SetAlpha(1);
    Intro->GetNode().SetLocalScale(0);
    Intro->GetNode().SetActive(false);
  }
  if (GameGroup) {
    KillTweens(GameGroup);
    KillTweens(&GameGroup->GetNode());
    // `Hide` leaves the group at alpha 0, so without this the next game would open invisible. The
    // zero scale is what `StartSeq` grows from.
    GameGroup->SetAlpha(1);
    GameGroup->GetNode().SetLocalScale(0);
  }
  if (CurrentPotPay) {
    CurrentPotPay->SetNumber(0, /*animation=*/false);
    // Blanked after the count is zeroed, so that the field stays empty until the first score.
    if (const Ref<Text> text = CurrentPotPay->text()) text->SetText("");
  }
  if (BasePotPay) BasePotPay->SetText("");
  m_HistoryQueue.clear();
  for (const Ref<Node>& slot : m_DiceHisList) {
    for (int die = 0; die < 2 && die < static_cast<int>(slot->Children().size()); ++die) {
      // Zero brings back child 0 of each small die, so no face of an earlier game stays in the
      // history.
      SetDicePip(&slot->Child(die), 0);
    }
  }
  if (ScoreText_First) ScoreText_First->SetActive(true);
  if (ScoreText_FtoS) ScoreText_FtoS->SetActive(false);
  for (const Ref<Image>& caption : {Nice, Great, GameOver}) {
    if (!caption) continue;
    caption->fill = Image::Fill::FromLeft;
    caption->SetFillAmount(0);
  }
  if (Oops) Oops->GetNode().SetActive(false);
  if (WinPay) WinPay->GetNode().SetActive(false);
  if (BoardWinFX) BoardWinFX->GetNode().SetActive(false);
  for (const Ref<Image>& row : m_BoardBGList) {
    if (row) row->SetAlpha(0);
  }
}

void Slot31_DiceMinigame::Play(Coins potPay, std::optional<std::vector<int>> diceList,
                               Callback<> onComplete) {
  // Sets only what differs from game to game. The throw count, history and captions rely on the
  // `ResetGame` done at creation and after each `Hide`; a second call without one would go on
  // reading the list from the old throw count.
  m_potPay = potPay;
  m_dicePipList = std::move(diceList);
  m_stepPay = 0;
  m_OnCompleteCallback = std::move(onComplete);
  StartRoutine(StartSeq());
}

Routine Slot31_DiceMinigame::StartSeq() {
  if (Intro) {
    Intro->GetNode().SetActive(true);
    ScaleTo(&Intro->GetNode(), m_IntroSize, kOpenSeconds);
  }
  if (GameGroup) ScaleTo(&GameGroup->GetNode(), 1, kOpenSeconds);
  co_await Seconds(kOpenSeconds);

  if (BasePotPay) BasePotPay->SetText(StringUtil::ToComma(m_potPay));
  float introSeconds = 0;
  if (Intro) {
    Intro->Play("diceAni")->timeScale = kIntroSpeed;
    introSeconds = Intro->LengthOf("diceAni");
  }
  PlaySFX(MinigameIntro);
  // Slowed to 0.6, a clip of 3 s takes 5 s to play. Waiting twice its length, here 6 s, lets it
  // finish before the fade.
  co_await Seconds(introSeconds * 2);

  if (Intro) FadeTo(Intro, 0, kIntroFade);
  SoundManager::Instance().PlayBGM(MinigameBGM.audioClip);
  co_await Seconds(kIntroFade);

  // The owner starts calling `CheckThrow` once this is set. It comes at the end of the intro,
  // together with a fresh timeout, so the player gets the whole waiting time for the first throw.
  m_IsMinigameReady = true;
  SetReady(true);
}

void Slot31_DiceMinigame::CheckThrow(bool bForce) {
  m_throwTime += Clock::SmoothDelta();
  // The time also runs on during a throw, when `ThrowDice` turns the call away; `SetReady` zeroes
  // it when the prompt returns. A stop pressed in mid-throw is likewise dropped, not saved for the
  // next one.
  if (bForce || m_throwTime > kThrowTimeOut) ThrowDice();
}

void Slot31_DiceMinigame::ThrowDice() {
  if (!m_IsMinigameReady || !m_IsDiceReady) return;
  // Cleared before the routine starts, so a tap and a timeout in the same frame cannot start two
  // throws.
  SetReady(false);
  StartRoutine(ThrowDiceSeq());
}

Routine Slot31_DiceMinigame::ThrowDiceSeq() {
  const unsigned k = m_ThrowCount;
  if (ReadGroup) FadeTo(ReadGroup, 0, kPromptFade);
  co_await Seconds(kPromptFade);

  // The outcome is fixed before the dice are flung; where the bodies end up has no effect on it.
  const auto [white, red] = FacesOf(m_dicePipList, k);
  const std::array<Ref<Node>, 2> dice = {dice_white, dice_red};
  const std::array<Ref<Body>, 2> bodies = {diceWhiteRB, diceRedRB};
  const std::array<int, 2> shown = {m_wDicePip, m_rDicePip};
  // Both strengths of each die, then both signs: eight draws.
  const std::array<float, 2> across = {static_cast<float>(Random::Range(40, 60)),
                                       static_cast<float>(Random::Range(40, 60))};
  const std::array<float, 2> up = {static_cast<float>(Random::Range(30, 50)),
                                   static_cast<float>(Random::Range(30, 50))};
  const float whiteY = dice_white ? dice_white->LocalRotation().y : 0;
  for (int i = 0; i < 2; ++i) {
    const Ref<Node>& die = dice[i];
    if (!die) continue;
    KillTweens(die);
    die->SetLocalScale({kThrowScale, kThrowScale, 1});
    die->SetLocalRotation(
        {die->LocalRotation().x, whiteY, static_cast<float>(Random::Range(0, 180))});
    if (const Ref<Body>& body = bodies[i]) {
      body->SetSimulated(true);
      const float x = Random::Range(0, 2) == 0 ? -across[i] : across[i];
      const float y = Random::Range(0, 2) == 0 ? -up[i] : up[i];
      body->AddForce({x * kForceScale, y * kForceScale});
    }
    // The shrinking takes 1.3 s, and the still faces appear after 0.167 + 0.5 + 0.3 + 0.3 = 1.267
    // s, so the dice reach their normal size just as they can be read. Changing one of these times
    // calls for a look at the others.
    ScaleTo(die, 1, kSettleScaleSeconds)
        .Ease(Random::Range(0, 2) == 0 ? Ease::InOutQuart : Ease::OutBounce);
    // The face shown last plus six selects its rollout clip, so the die leaves from the face the
    // player was looking at.
    SetDicePip(die, -(shown[i] + kFaces));
  }
  PlaySFX(DiceDrawSFX);
  co_await Seconds(kAfterFling);

  for (const Ref<Node>& die : dice) SetDicePip(die, 0);
  co_await Seconds(kSpinSeconds);

  for (const Ref<Node>& die : dice) SetDiceAniTime(die, kSlowSpeed);
  co_await Seconds(kSlowSeconds);

  SetDicePip(dice_white, -white);
  SetDicePip(dice_red, -red);
  co_await Seconds(kRollInSeconds);

  // The roll clips loop, so the still face has to replace them once the roll-in time is over.
  SetDicePip(dice_white, white);
  SetDicePip(dice_red, red);
  // Kept as the faces that the next throw rolls out from.
  m_wDicePip = white;
  m_rDicePip = red;
  co_await Seconds(kFacesShownSeconds);

  for (const Ref<Body>& body : bodies) {
    // The bodies leave the simulation before the tweens below carry the dice home; otherwise both
    // would be moving them.
    if (body) body->SetSimulated(false);
  }
  UpdateHistory(white, red);
  const int sum = white + red;
  // Not awaited: the blinking row outlasts the pause after the score and runs on while the prompt
  // comes back.
  StartRoutine(ScoreBoardEX(sum, k + 1));
  if (sum == kSeven) {
    if (k == 0) StartRoutine(UpdateDrawText(Great, /*bHide=*/true));
    // The "Great" caption needs 1.8 s in all, so it is gone when the game-over caption starts at 2
    // s.
    co_await Seconds(kSevenGreatSeconds);
    StartRoutine(UpdateDrawText(GameOver, /*bHide=*/false));
    co_await Seconds(kSevenOverSeconds);
    m_OnCompleteCallback();
    // The dice stay not ready on this path, so neither a tap nor a timeout can start another throw
    // after the callback.
    co_return;
  }
  const std::array<Vec3, 2> ready = {m_WhiteDiceReadyPos, m_RedDiceReadyPos};
  for (int i = 0; i < 2; ++i) {
    if (!dice[i]) continue;
    MoveTo(dice[i], ready[i], kBackSeconds);
    RotateTo(dice[i], {0, 0, 0}, kBackSeconds);
  }
  co_await Seconds(kAfterScore);
  ++m_ThrowCount;
  // The label names the throw to come: after the first throw the count is 1 and the text reads
  // "2nd".
  if (RollCount) RollCount->SetText(NumberToOrdinal(static_cast<int>(m_ThrowCount) + 1));
  if (ReadGroup) FadeTo(ReadGroup, 1, kPromptFade);
  if (ScoreText_First) ScoreText_First->SetActive(false);
  if (ScoreText_FtoS) ScoreText_FtoS->SetActive(true);
  co_await Seconds(kPromptFade);
  SetReady(true);
}

// The prompt takes taps only while a throw may start.
void Slot31_DiceMinigame::SetReady(bool ready) {
  m_IsDiceReady = ready;
  m_throwTime = 0;
  if (ReadGroup) ReadGroup->interactable = ready;
}

void Slot31_DiceMinigame::UpdateHistory(int wPip, int rPip) {
  m_HistoryQueue.emplace_back(wPip, rPip);
  const int slots = static_cast<int>(m_DiceHisList.size());
  if (static_cast<int>(m_HistoryQueue.size()) <= slots) {
    ShowPair(static_cast<int>(m_HistoryQueue.size()) - 1, wPip, rPip);
    return;
  }
  // Once the slots are full the oldest pair drops out and the rest are redrawn one slot earlier.
  // With five slots, the sixth throw removes the first pair and lands in the last slot.
  m_HistoryQueue.pop_front();
  for (int i = 0; i < static_cast<int>(m_HistoryQueue.size()); ++i) {
    const auto [w, r] = m_HistoryQueue[i];
    if (w != 0 && r != 0) ShowPair(i, w, r);
  }
}

void Slot31_DiceMinigame::ShowPair(int slot, int wPip, int rPip) {
  if (slot < 0 || slot >= static_cast<int>(m_DiceHisList.size())) return;
  const Ref<Node>& pair = m_DiceHisList[slot];
  if (pair->Children().size() < 2) return;
  SetDicePip(&pair->Child(0), wPip);
  SetDicePip(&pair->Child(1), rPip);
}

void Slot31_DiceMinigame::StartCaption(Caption caption) {
  if (caption == Caption::Great) {
    StartRoutine(UpdateDrawText(Great, /*bHide=*/true));
    PlaySFX(GreatSFX);
  } else if (caption == Caption::Nice) {
    StartRoutine(UpdateDrawText(Nice, /*bHide=*/true));
    PlaySFX(NiceSFX);
  }
}

Routine Slot31_DiceMinigame::ScoreBoardEX(int pipCnts, unsigned drawCnt) {
  const Score score = ScoreOf(pipCnts, m_potPay, drawCnt);
  // A seven's caption is left to the throw, which ends the game with it.
  if (pipCnts != kSeven) StartCaption(score.caption);
  // A score whose row lies beyond the board's images stops here, before its sound and before its
  // pay joins the running total.
  if (score.row >= static_cast<int>(m_BoardBGList.size())) co_return;
  constexpr int kLeastSum = 2;
  // The sounds are ordered by sum from 2 up: a sum of 2 takes index 0 and a sum of 12 index 10.
  if (pipCnts >= kLeastSum) PlaySFX(SoundAt(DicePipSFX, pipCnts - kLeastSum));

  // The pay decides, not the sum. A six with a pot of 4 pays a fifth cut down to 0 and so shows
  // the same as a losing seven.
  if (score.pay != 0) {
    if (Oops) Oops->GetNode().SetActive(false);
    if (WinPay) {
      WinPay->GetNode().SetActive(true);
      // Set to zero at once first, so that the animated count climbs from 0 and not from the
      // amount of an earlier throw.
      WinPay->SetNumber(0, /*animation=*/false);
      WinPay->SetNumber(static_cast<int64_t>(score.pay), /*animation=*/true);
    }
  } else {
    if (Oops) Oops->GetNode().SetActive(true);
    PlaySFX(OopsSFX);
    if (WinPay) WinPay->GetNode().SetActive(false);
  }
  // Adds up over the game: with a pot of 1000, a six and then a nine show 200 and then 700.
  m_stepPay += score.pay;
  if (CurrentPotPay) CurrentPotPay->SetNumber(static_cast<int64_t>(m_stepPay), true);

  const Ref<Image> row = m_BoardBGList[score.row];
  if (BoardWinFX && row) {
    Node& fx = BoardWinFX->GetNode();
    const Vec3 at = fx.WorldPosition();
    // Only x follows the row; height and depth stay as they are laid out.
    fx.SetWorldPosition({row->GetNode().WorldPosition().x, at.y, at.z});
    fx.SetActive(true);
    BoardWinFX->SetAlpha(1);
    // A fade still waiting from an earlier throw would otherwise dim the effect in the middle of
    // its new showing.
    KillTweens(BoardWinFX);
    BoardWinFX->Play("starEf");
    FadeTo(BoardWinFX, 0, kWinFxFade).Delay(BoardWinFX->LengthOf("starEf"));
  }
  PlaySFX(DiceResultSFX);

  if (row) row->SetAlpha(1);
  co_await Seconds(kBlinkStep);
  // Even steps turn the row off and odd ones on. With the first 0.25 s the whole blink lasts 0.25
  // + 5 × 0.25 + 0.5 = 2 s, shorter than the time to the next score, so two rows never blink
  // together at these settings.
  for (int step = 0; step < kBlinkSteps; ++step) {
    if (row) row->SetAlpha(step % 2 == 0 ? 0.0f : 1.0f);
    co_await Seconds(step + 1 == kBlinkSteps ? kBlinkLastHold : kBlinkStep);
  }
  if (row) row->SetAlpha(0);
  if (Oops) Oops->GetNode().SetActive(false);
  if (WinPay) {
    WinPay->SetNumber(0, /*animation=*/false);
    WinPay->GetNode().SetActive(false);
  }
}

Routine Slot31_DiceMinigame::UpdateDrawText(Ref<Image> img, bool bHide) {
  if (!img) co_return;
  img->fill = Image::Fill::FromLeft;
  img->SetFillAmount(0);
  for (float t = 0;; t += Clock::SmoothDelta()) {
    // Checked again on each pass, as the image may be gone after a frame's wait.
    if (!img) co_return;
    if (t <= kCaptionAppear) {
      // At 2.5 a second the fill goes from 0 to 1 in the 0.4 s of appearing; at 0.2 s half the
      // caption shows.
      img->SetFillAmount(t * kCaptionRate);
    } else if (t <= kCaptionKeep) {
      img->SetFillAmount(1);
      // A caption that is to stay ends here fully drawn, and remains so until `ResetGame` empties
      // it.
      if (!bHide) co_return;
    } else {
      img->fill = Image::Fill::FromRight;
      // Runs from 1 at 1.4 s down to 0 at 1.8 s. With the fill now anchored on the right, the left
      // edge vanishes first and the caption leaves in the direction it came.
      const float fill = (kCaptionKeep + kCaptionAppear - t) * kCaptionRate;
      if (fill <= 0) break;
      img->SetFillAmount(fill);
    }
    co_await NextFrame();
  }
  img->fill = Image::Fill::FromLeft;
  img->SetFillAmount(0);
}

void Slot31_DiceMinigame::Hide() {
  if (!GameGroup) {
    ResetGame();
    GetNode().SetActive(false);
    return;
  }
  // The reset waits for the fade, since it would visibly clear the table, and comes before the
  // node is switched off. It also clears the ready flag, which makes the owner wait for the intro
  // of the next game.
  FadeTo(GameGroup, 0, kHideFade).OnComplete({this, [this] {
                                                ResetGame();
                                                GetNode().SetActive(false);
                                              }});
}

}  // namespace lumora
