/*
 * Plays the bonus pick: the player opens a chest, and for a jackpot goes on to turn shells until
 * one emblem has come up three times. The outcome is fixed by the pay given to Init, so the choice
 * of chest decides only where it appears. Init resets the whole scene and starts PickCoroutine,
 * which closes the popup after a coin prize or hands over to JackpotStage. Taps and the space key
 * only leave a mark, in selectedItemIdx or m_IsStepSkip, which the waiting loops pick up. Both
 * stages end in Close, which stops the popup's routines.
 */
#include "games/slot84/slot84_bonus_game.h"

#include <algorithm>
#include <cmath>

#include "framework/counting/animated_number_count.h"
#include "games/slot84/slot84.h"
#include "games/slot84/slot84_rules.h"
#include "platform/animation/animator.h"
#include "platform/animation/skeleton.h"
#include "platform/base/log.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/result_rules.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// One of four flags of the popup's animator that Init clears for each showing. It also serves as
// the board's pickName.
constexpr char kPickOn[] = "Pick_On";
constexpr char kPickComp[] = "Pick_Comp";
constexpr char kJackpotTrans[] = "JackpotTrans";
constexpr char kJackpotEnd[] = "Jackpot_End";
constexpr char kDefaultSkin[] = "default";
// Completed by a group name to give a path under the board's node, such as
// Jackpot_Count/Jackpot_Count_Obj/Mini.
constexpr char kCountMarks[] = "Jackpot_Count/Jackpot_Count_Obj/";
// The marks of each type, by type: MINI to GRAND.
constexpr const char* kMarkGroups[] = {"Mini", "Minor", "Major", "Grand"};

// A prize text pops out as it fades in, a second after it is written.
constexpr float kRevealAfter = 1;
// Counted from the call of RevealPrize, the text fades in from 1.00 to 1.15 s, grows from 1.00 to
// 1.10 s and shrinks back from 1.10 to 1.16 s. The shrink's delay is thus the reveal's delay plus
// the growth, and the three must be changed together.
constexpr float kRevealFade = 0.15f;
constexpr float kRevealGrow = 0.1f;
constexpr float kRevealScale = 1.3f;
constexpr float kRevealShrinkAfter = 1.1f;
constexpr float kRevealShrink = 0.06f;

// Re-initialised on the skin, as the skin the skeleton starts from.
void Reinitialise(Skeleton& skeleton, std::string_view skin, std::string_view animation) {
  skeleton.Reset();
  skeleton.SetSkin(skin);
  skeleton.Play(animation);
}

}  // namespace

LUMORA_COMPONENT(Slot84_JackpotPick);
LUMORA_COMPONENT(Slot84_Bonusgame);

// ---- The board of shells

void Slot84_JackpotPick::OnCreate() {
  // The settings and the list of buttons are in place before the base's OnCreate runs.
  turnsInPlace = true;
  // In the order of the jackpot types, MINI as 0 to GRAND as 3, like kMarkGroups.
  tierSkins = {"Mini", "Minor", "Major", "Grand"};
  coverSkin = kDefaultSkin;
  pickName = kPickOn;
  // Used when no buttons were supplied; shells that are hidden at this moment are found too.
  if (m_Buttons.empty()) m_Buttons = GetNode().GetAllInChildren<Button>(Inactive::Include);
  JackpotPickBoard::OnCreate();
}

// The order of the emblems is made from the jackpot already won, so turning shells does not change
// the outcome.
std::vector<int> Slot84_JackpotPick::MakeResultQueue(int jackpotType) {
  return Slot84RevealOrder(jackpotType);
}

Routine Slot84_JackpotPick::StartSeq(int jackpotType) {
  // A board that could not be dealt is not marked ready.
  if (Deal(jackpotType)) MarkReady();
  co_await NextFrame();
}

// Puts the shells back for a new showing. The popup's Init calls it each time, and then locks them
// until JackpotStage has dealt.
void Slot84_JackpotPick::Ready() {
  ResetGame();
  for (const Ref<Button>& button : m_Buttons) {
    button->GetNode().SetActive(true);
    if (const Ref<Skeleton> face = FaceOf(*button)) {
      face->Reset();
      face->Play("Pick_Ready");
    }
  }
}

void Slot84_JackpotPick::SetItemsInteractable(bool interactable) {
  for (const Ref<Button>& button : m_Buttons) {
    // Even when the board is opened to taps, a shell that has been turned stays locked.
    button->SetInteractable(interactable && IsFaceDown(*button));
  }
}

// ---- The popup

void Slot84_Bonusgame::Bind(Binder& b) {
  AutoClosePopup::Bind(b);
  b.Field("m_JackpotUI", m_JackpotUI);
  b.Field("m_BonusPick", m_BonusPick);
  b.Field("m_JackpotPick", m_JackpotPick);
  b.Field("m_BonusPickAni", m_BonusPickAni);
  b.Field("BonusPickClickSFX", BonusPickClickSFX);
  b.Field("BonusPickItemSFX", BonusPickItemSFX);
  b.Field("BonusPickOtherSFX", BonusPickOtherSFX);
  b.Field("JackpotPickIntroSFX", JackpotPickIntroSFX);
  b.Field("JackpotPickItemSFX", JackpotPickItemSFX);
  b.Field("JackpotPickWinSFX", JackpotPickWinSFX);
}

// The parts are found once, and the chests listened to once, however often the popup opens.
void Slot84_Bonusgame::OnCreate() {
  AutoClosePopup::OnCreate();
  m_animator = GetNode().Get<Animator>();
  if (m_JackpotUI)
    m_JackpotTexts = m_JackpotUI->GetAllInChildren<AnimatedNumberCount>(Inactive::Include);
  // The three lists are matched by index: entry i of each belongs to the same chest. They may
  // differ in length, so later code checks an index against the list it reads.
  if (m_BonusPick) {
    const Node& chests = m_BonusPick->GetNode();
    m_BonusPickSkels = chests.GetAllInChildren<Skeleton>(Inactive::Include);
    m_BonusPickPrizes = chests.GetAllInChildren<Text>(Inactive::Include);
    m_BonusPickButtons = chests.GetAllInChildren<Button>(Inactive::Include);
  }
  for (int i = 0; i < std::ssize(m_BonusPickButtons); ++i) {
    m_BonusPickButtons[i]->onClick.Subscribe(this, [this, i] { OnBonusPick(i); });
  }
  if (m_JackpotPick) {
    const Node& shells = m_JackpotPick->GetNode();
    m_board = shells.Get<Slot84_JackpotPick>();
    for (int type = 0; type < kJackpotTypes; ++type) {
      // A group that is not found leaves its list empty, and MarkFound then lights nothing for
      // that type.
      if (const Ref<Node> group = shells.Find(std::string(kCountMarks) + kMarkGroups[type])) {
        m_CountMarks[type] = group->GetAllInChildren<Image>(Inactive::Include);
      }
    }
  }
  if (m_board) m_board->UsePickSound(JackpotPickItemSFX);
}

// An opening without a pick has nothing to show, so the full Init closes it straight away.
void Slot84_Bonusgame::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  Init(std::nullopt, {}, 0, autoCloseDelay, std::move(onCloseCallback));
}

void Slot84_Bonusgame::Init(std::optional<PaylineHitInfo> pickGameInfo, Progs prog, Coins lineBet,
                            float autoCloseDelay, CloseCallback onCloseCallback) {
  // Routines of an earlier showing stop first; otherwise they would go on changing what is reset
  // below.
  StopAllRoutines();
  AutoClosePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  // A new showing may always close, also the one that has nothing to show.
  m_IsClose = false;
  // The pay, the progressives and the line bet are all needed: the decoys are multiples of the
  // line bet, so a bet of 0 could offer no prizes.
  if (!pickGameInfo || !prog || lineBet == 0) {
    Close();
    return;
  }
  for (int i = 0; i < std::ssize(m_JackpotTexts) && i < prog.size(); ++i) {
    m_JackpotTexts[i]->SetNumber(static_cast<int64_t>(prog[i]), false);
  }
  // The chests stay hidden until PickCoroutine shows them. Both switches are turned on again
  // because the last showing turned them off, one as its prizes appeared and the other at the
  // jackpot stage.
  for (int i = 0; i < std::ssize(m_BonusPickButtons); ++i) {
    m_BonusPickButtons[i]->GetNode().SetActive(false);
    m_BonusPickButtons[i]->SetInteractable(true);
    m_BonusPickButtons[i]->SetEnabled(true);
  }
  for (const Ref<Text>& prize : m_BonusPickPrizes) {
    // A fade still under way from the last showing would bring the text back after its alpha is
    // set to 0.
    KillTweens(prize);
    prize->SetText("");
    prize->SetAlpha(0);
  }
  for (const Ref<Skeleton>& chest : m_BonusPickSkels) {
    Reinitialise(*chest, kDefaultSkin, "Bonus_Select_Idle");
  }
  if (m_board) {
    m_board->Ready();
    m_board->SetItemsInteractable(false);  // Until the board is dealt.
  }
  for (const std::vector<Ref<Image>>& marks : m_CountMarks) {
    for (int k = 0; k < kMarksEach && k < std::ssize(marks); ++k) marks[k]->SetEnabled(false);
  }

  m_pickGameInfo = std::move(pickGameInfo);
  m_lineBet = lineBet;
  if (m_BonusPick) m_BonusPick->SetAlpha(1);
  if (m_JackpotPick) m_JackpotPick->SetAlpha(1);
  if (m_animator) {
    for (const char* flag : {kPickOn, kPickComp, kJackpotTrans, kJackpotEnd}) {
      m_animator->SetBool(flag, false);
    }
  }
  m_EnableSpaceKey = true;
  // Comes last, since the routine works on the pay, the line bet and the chests prepared above.
  StartRoutine(PickCoroutine());
}

void Slot84_Bonusgame::Close() {
  if (m_IsClose) return;
  m_IsClose = true;
  m_EnableSpaceKey = false;
  // This also stops the routine that called Close, so the callers do nothing after it.
  StopAllRoutines();
  AutoClosePopup::Close();
}

// Only leaves a mark. The loop that is waiting takes it, and a press made between the two loops is
// dropped, as each clears the mark before it starts.
void Slot84_Bonusgame::onSpaceInput() { m_IsStepSkip = true; }

std::string Slot84_Bonusgame::ToUnitD(Coins val, Coins checkDiv) {
  return WholeUnitText(val, checkDiv, UnitBound::Reached);
}

Coins Slot84_Bonusgame::GetRandomPrize() const {
  // May come out equal to the real prize; PickCoroutine draws again in that case.
  return m_lineBet * Slot84DecoyMultiple(Random::Range(0, kDecoyDraws));
}

void Slot84_Bonusgame::MakeResultQueue(int jackpotType) {
  // No callback is given, as JackpotStage asks the board itself whether it is complete.
  if (m_board) m_board->Play(jackpotType, nullptr);
}

int Slot84_Bonusgame::MarksOn(int jackpotType) const {
  if (jackpotType < 0 || jackpotType >= kJackpotTypes) return 0;
  return static_cast<int>(std::ranges::count_if(
      m_CountMarks[jackpotType], [](const Ref<Image>& mark) { return mark->IsEnabled(); }));
}

// Only a jackpot that the game knows: bucks above 9 name none, and are paid as a coin prize.
bool Slot84_Bonusgame::IsJackpotOutcome() const {
  return Slot84::JackpotTypeOf(m_pickGameInfo) != Slot84::JACKPOT_TYPE::NONE;
}

void Slot84_Bonusgame::OnBonusPick(int index) {
  // The index is stored only if the offer accepts it, and a stored index is what ends the wait in
  // PickCoroutine.
  if (m_pick.Take(index)) selectedItemIdx = index;
}

void Slot84_Bonusgame::RevealPrize(int item, Coins prize, bool disablesAfter) {
  if (item >= std::ssize(m_BonusPickPrizes)) return;
  Text& text = *m_BonusPickPrizes[item];
  text.SetText(ToUnitD(prize, kPrizeCheckDiv));
  Node& node = text.GetNode();
  // Tweens left on the node are ended before the scale is set back to 1, so the pop starts from
  // its normal size.
  KillTweens(Ref<Node>(node));
  node.SetLocalScale(Vec3{1, 1, 1});
  const Tween fade = FadeTo(text, 1, kRevealFade).Delay(kRevealAfter);
  // Used for the decoys: their chests stop taking taps when the fade ends, 1.15 s after the call.
  if (disablesAfter && item < std::ssize(m_BonusPickButtons)) {
    fade.OnComplete({this, [button = m_BonusPickButtons[item]] {
                       if (button) button->SetInteractable(false);
                     }});
  }
  ScaleTo(node, Vec3{kRevealScale, kRevealScale, 1}, kRevealGrow)
      .Ease(Ease::OutQuart)
      .Delay(kRevealAfter);
  ScaleTo(node, Vec3{1, 1, 1}, kRevealShrink).Delay(kRevealShrinkAfter);
}

Routine Slot84_Bonusgame::PickCoroutine() {
  co_await Seconds(kBeforePicks);
  for (const Ref<Button>& button : m_BonusPickButtons) button->GetNode().SetActive(true);
  m_IsStepSkip = false;
  // Cleared before the chests are offered, so that a choice once accepted is not wiped out.
  selectedItemIdx = -1;
  const int items = static_cast<int>(m_BonusPickButtons.size());
  m_pick.Offer(items);
  for (float t = 0; t < kPickSeconds && selectedItemIdx < 0;) {
    // The space key takes the first chest. The mark is cleared as it is read, so if the choice is
    // refused the next pass waits a frame and the loop cannot spin in place.
    if (std::exchange(m_IsStepSkip, false)) {
      OnBonusPick(0);
    } else {
      co_await NextFrame();
      t += Clock::Delta();
    }
  }
  // When the time runs out a chest is taken at random. With no chests there is none to take, the
  // index stays at -1 and the popup closes.
  if (selectedItemIdx < 0 || selectedItemIdx >= items) {
    selectedItemIdx = m_pick.TakeAtRandom().value_or(-1);
  }
  m_pick.Withdraw();
  if (selectedItemIdx < 0) {
    Close();
    co_return;
  }

  PlaySFX(BonusPickClickSFX);
  // The sack taken takes no more taps; the others stay until their decoys have shown.
  m_BonusPickButtons[selectedItemIdx]->SetInteractable(false);
  // Refers to the member, which Init replaces only after it has stopped this routine.
  const PaylineHitInfo& outcome = *m_pickGameInfo;
  const bool isJackpot = IsJackpotOutcome();
  if (isJackpot) {
    if (selectedItemIdx < std::ssize(m_BonusPickPrizes))
      m_BonusPickPrizes[selectedItemIdx]->SetText("");
  } else {
    // The chest shows the pay's oriPay, and the decoys below are compared with the same amount.
    RevealPrize(selectedItemIdx, outcome.oriPay, /*disablesAfter=*/false);
  }
  if (selectedItemIdx < std::ssize(m_BonusPickSkels)) {
    Reinitialise(*m_BonusPickSkels[selectedItemIdx], isJackpot ? "Jackpot" : "Won",
                 "Bonus_Select_On");
  }
  PlaySFX(BonusPickItemSFX);
  co_await Seconds(kAfterPick);

  for (const int other : m_pick.PassedOver()) {
    Coins decoy = GetRandomPrize();
    while (decoy == outcome.oriPay) decoy = GetRandomPrize();
    RevealPrize(other, decoy, /*disablesAfter=*/true);
    if (other < std::ssize(m_BonusPickSkels)) {
      Reinitialise(*m_BonusPickSkels[other], "Won", "Bonus_Select_On");
    }
  }
  PlaySFX(BonusPickOtherSFX);
  co_await Seconds(kAfterDecoys);

  if (!isJackpot) {
    Close();
    co_return;
  }
  // Bucks of 7 give type 1, MINOR. IsJackpotOutcome has held the bucks to 6 to 9, so the type lies
  // within 0 to 3.
  co_await JackpotStage(outcome.bucks - Slot84::kFirstJackpotBucks);
}

// Each reveal, the player's or one made for them, marks its emblem; once the won one has come up
// three times the matched shells shine and the popup closes. From 30 s on, every frame turns the
// next shell by itself.
Routine Slot84_Bonusgame::JackpotStage(int jackpotType) {
  if (m_animator) m_animator->SetBool(kJackpotTrans, true);
  PlaySFX(JackpotPickIntroSFX);
  co_await Seconds(kJackpotIntro);

  for (const Ref<Button>& button : m_BonusPickButtons) button->SetEnabled(false);
  if (!m_board) {
    Close();
    co_return;
  }
  // The board is dealt before the shells are unlocked, so no tap meets a shell without an emblem.
  MakeResultQueue(jackpotType);
  m_board->SetItemsInteractable(true);
  m_IsStepSkip = false;
  float t = 0;
  int marked = 0;
  while (true) {
    // The mark is read first, so it is cleared even once the time is up. At most one shell is
    // turned here per frame.
    const bool turnsOne = std::exchange(m_IsStepSkip, false) || t > kPickSeconds;
    if (turnsOne && !m_board->FlipItem() && !m_board->IsComplete()) {
      // No shell is left to turn: the board cannot finish, so it ends here.
      LogWarning("The jackpot board ran out of shells before its last emblem");
      break;
    }
    // Catches up with all reveals since the last pass, whether tapped or turned here. It stands
    // before the test for completion, so that the last emblem gets its mark too.
    for (; marked < std::ssize(m_board->revealedTiers()); ++marked) StartRoutine(MarkFound(marked));
    if (m_board->IsComplete()) break;
    co_await NextFrame();
    t += Clock::Delta();
  }

  m_board->SetItemsInteractable(false);
  co_await Seconds(kBeforeFinale);
  for (const Ref<Skeleton>& won : m_board->wonItems()) {
    if (won) won->Play("Pick_Win");
  }
  PlaySFX(JackpotPickWinSFX);
  co_await Seconds(kAfterFinale);
  if (m_animator) m_animator->SetBool(kJackpotEnd, true);
  Close();
}

// Mark k of the emblem's type lights for its k-th find; from the second on, every shell that
// shows the type shines.
Routine Slot84_Bonusgame::MarkFound(int reveal) {
  const std::vector<int>& tiers = m_board->revealedTiers();
  const int type = tiers[reveal];
  // Counts the earlier reveals of the same type. With tiers 0, 2, 0, reveal 2 gives k = 1, the
  // second mark of type 0. Reveals made during the wait below do not alter it.
  const int k = static_cast<int>(std::count(tiers.begin(), tiers.begin() + reveal, type));
  co_await Seconds(kMarkAfter);
  if (type < 0 || type >= kJackpotTypes) co_return;
  // A find beyond the marks that the group has lights nothing.
  if (k < std::ssize(m_CountMarks[type])) m_CountMarks[type][k]->SetEnabled(true);
  if (k == 0) co_return;
  // The lists are read anew after the wait, so shells turned in the meantime shine as well.
  for (int i = 0; i < std::ssize(m_board->revealedTiers()); ++i) {
    const Ref<Skeleton>& shell = m_board->revealedItems()[i];
    if (m_board->revealedTiers()[i] == type && shell) shell->Loop("Pick_Idle");
  }
}

}  // namespace lumora
