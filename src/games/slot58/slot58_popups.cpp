/*
 * Runs the pick features and win panels of Slot58: a twelve-card bonus, a four-card jackpot
 * ladder, a grand jackpot panel and a result panel. The card a player touches does not decide what
 * it holds: a pick takes the next code and value pair from Extra, and the cards left over show the
 * pairs that follow. In both pick features Init resets the state, Opening deals the cards, and
 * onSelect, AfterChoose and ActAfterChoose then carry a pick through to the next pick or the
 * result. The read position moves with every pair, so picks must come one at a time, which m_pick
 * and the card buttons see to.
 */
#include "games/slot58/slot58_popups.h"

#include <algorithm>
#include <array>

#include "app/framework/extensions/scene_object_extension.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/string_util.h"
#include "games/slot58/slot58.h"
#include "platform/animation/particle_emitter.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/clock.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

// The names double as skeleton animation names: getCardAniName and getRandomCard hand them
// straight to Play, so a changed name here needs an animation of that name on the card faces.
constexpr std::array<const char*, 4> kSuits = {"spade", "dia", "heart", "clover"};
constexpr int kSuitDigits = 4;  // Revealed faces "1" to "4".

void Write(const Ref<Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}
// A null node gives null, as in SkeletonOf and TextOf, so chains such as TextOf(Child(face,
// "txtWon")) need no check between their steps.
Ref<Node> Child(const Ref<Node>& node, const std::string& path) {
  return node ? node->Find(path) : nullptr;
}
Ref<Skeleton> SkeletonOf(const Ref<Node>& node) { return node ? node->Get<Skeleton>() : nullptr; }
Ref<Text> TextOf(const Ref<Node>& node) { return node ? node->Get<Text>() : nullptr; }

// From its set-up pose, once.
void Replay(const Ref<Skeleton>& skeleton, std::string_view animation) {
  if (!skeleton) return;
  skeleton->Reset();
  skeleton->Play(animation);
}

// Switches both the button itself and whether it can be pressed, so the two states do not drift
// apart. A node without a button is left as it is.
void SetButton(const Ref<Node>& node, bool on) {
  if (!node) return;
  if (const Ref<Button> button = node->Get<Button>()) {
    button->SetEnabled(on);
    button->SetInteractable(on);
  }
}

// Scales up and back, as a value pops in.
void Pop(const Ref<Text>& text, float up, float back) {
  if (!text) return;
  Node& node = text->GetNode();
  // A pop may start while an earlier one still runs. Without ending that one and going back to
  // scale 1, the two would pull on the same node.
  KillTweens(node);
  node.SetLocalScale({1, 1, 1});
  Sequence(node).Append(ScaleTo(node, 1.4f, up)).Append(ScaleTo(node, 1, back));
}

void MoveOnto(const Ref<Node>& light, const Ref<Node>& card) {
  if (!light || !card) return;
  // Takes only x and y from the card. The light keeps its own z, so its depth against the cards
  // stays as the layout set it.
  const Vec3 at = card->WorldPosition();
  light->SetWorldPosition({at.x, at.y, light->WorldPosition().z});
}

std::string Digits(int64_t value) { return std::to_string(value); }

}  // namespace

LUMORA_COMPONENT(Slot58_CardBonusFeaturePopup);
LUMORA_COMPONENT(Slot58_JackpotBonusFeaturePopup);
LUMORA_COMPONENT(Slot58_GrandJackpotPopup);
LUMORA_COMPONENT(Slot58_BonusResultPopup);

// ==== The card bonus

void Slot58_CardBonusFeaturePopup::Bind(Binder& b) {
  // The strings are the keys under which the binder fills the members and finds the handlers, so
  // they have to stay as they are, odd spellings included, even if a member is renamed.
  GamePopup::Bind(b);
  b.Field("sfxBonusBGM", sfxBonusBGM);
  b.Field("sfxCardIntro", sfxCardIntro);
  b.Field("sfxMessagePop", sfxMessagePop);
  b.Field("sfxCardTurn", sfxCardTurn);
  b.Field("sfxCardTurnHigh", sfxCardTurnHigh);
  b.Field("sfxWinCount", sfxWinCount);
  b.Field("sfxWinCountStop", sfxWinCountStop);
  b.Field("sfx3MorePick", sfx3MorePick);
  b.Field("sfx3MorePickLightning", sfx3MorePickLightning);
  b.Field("sfxCongraturations", sfxCongraturations);
  b.Field("goParticleForPickHighWon", goParticleForPickHighWon);
  b.Field("darkPannel", darkPannel);
  b.Field("AniCardIntro", AniCardIntro);
  b.Field("psLightningBall", psLightningBall);
  b.Field("BonusBG", BonusBG);
  b.Field("txtPickCount", txtPickCount);
  b.Field("txtTotalWon", txtTotalWon);
  b.Field("txtBet", txtBet);
  b.Field("PickBonus", PickBonus);
  b.Field("PickCount", PickCount);
  b.Field("CardBonusResultPopup", CardBonusResultPopup);
  b.Field("skSelectedLight", skSelectedLight);
  b.Field("goCards", goCards);
  b.Field("goBackPannel", goBackPannel);
  b.Field("goBackPannelAfterChoose", goBackPannelAfterChoose);
  b.Field("goAniLastPick", goAniLastPick);
  b.Field("goAni3MorePopup", goAni3MorePopup);
  b.Field("m_Close", m_Close);
  b.Field("m_ShareButton", m_ShareButton);
  b.Field("waitTime", waitTime);
  b.Handler("onSelect", &Slot58_CardBonusFeaturePopup::onSelect);
  b.Handler("onShare", &Slot58_CardBonusFeaturePopup::onShare);
}

// The animation for a pair's code. A code without a case is a plain card, and its suit is drawn at
// random: it is only decoration and says nothing about the value.
std::string Slot58_CardBonusFeaturePopup::getCardAniName(int nReactType) {
  switch (nReactType) {
    case kHigh1: return "h1";
    case kHigh2: return "h2";
    case kHigh3: return "h3";
    case kHigh4: return "h4";
    case kAddPicks: return "add3";
    default: return kSuits[Random::Range(0, static_cast<int>(kSuits.size()))];
  }
}

// The child under "PickedCard" that shows what an unpicked card held. ShowAnimation hides these
// same names before a round, so a face added here must be added to its list too, or it would stay
// on show in the next round.
std::string Slot58_CardBonusFeaturePopup::RevealedFaceOf(int nReactType) {
  switch (nReactType) {
    case kHigh1: return "H1";
    case kHigh2: return "H2";
    case kHigh3: return "H3";
    case kHigh4: return "H4";
    case kAddPicks: return "0";
    // The upper bound of Random::Range is left out of the draw, so this gives 1 to 4.
    default: return std::to_string(Random::Range(1, kSuitDigits + 1));
  }
}

// The home place of a meter in world space, with the caller's z kept. Size 6 is index 6 - 4 = 2,
// hence (2.82, -0.82). The table holds sizes 4 to 9 only, and `at` throws for another size.
Vec3 Slot58_CardBonusFeaturePopup::MeterHome(int jackpotCnt, float z) {
  constexpr std::array<Vec2, 6> kHomes = {Vec2{2.7f, -2.39f},  Vec2{2.76f, -1.6f},
                                          Vec2{2.82f, -0.82f}, Vec2{2.88f, -0.04f},
                                          Vec2{2.94f, 0.74f},  Vec2{3.0f, 1.52f}};
  const Vec2 home = kHomes.at(jackpotCnt - Slot58::kLeastJackpot);
  return {home.x, home.y, z};
}

// A card number from 1 to 12 names three separate nodes: the back that is pressed ("BTN7"), the
// face that turns up on a pick ("7" under goCards) and the card revealed at the end ("7" under
// goBackPannelAfterChoose).
Ref<Node> Slot58_CardBonusFeaturePopup::CardBack(int card) const {
  return Child(goBackPannel, "BTN" + std::to_string(card));
}
Ref<Node> Slot58_CardBonusFeaturePopup::CardFace(int card) const {
  return Child(goCards, std::to_string(card));
}
Ref<Node> Slot58_CardBonusFeaturePopup::RevealedCard(int card) const {
  return Child(goBackPannelAfterChoose, std::to_string(card));
}

bool Slot58_CardBonusFeaturePopup::IsPicked(int card) const {
  return std::ranges::count(lstSelected, card) > 0;
}

int Slot58_CardBonusFeaturePopup::UnpickedCards() const {
  return kCards - static_cast<int>(lstSelected.size());
}

// Picks left, but no more than there are cards to take: with 5 picks left and 2 cards face down
// the answer is 2. Added picks can outrun the table, so the round ends by this number and not by
// nClickCnt alone.
int Slot58_CardBonusFeaturePopup::PicksPossible() const {
  return std::min(nClickCnt, UnpickedCards());
}

void Slot58_CardBonusFeaturePopup::Init(const SpinResult& sr, Coins bet, Coins linebet,
                                        const Ref<Node>& jpui, float autoCloseDelay,
                                        const Ref<ISlotUiHandler>& slotUIHandler,
                                        CloseCallback onCloseCallback) {
  // The panel's share only closes, so a guest is offered it as well.
  OfferButton(m_Close, true);
  OfferButton(m_ShareButton, true);
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  SoundManager::Instance().PlayBGM(sfxBonusBGM.audioClip);
  m_sr = sr;
  m_bet = bet;
  m_linebet = linebet;
  nMaximumPickLimit = static_cast<int>(Extra(0));
  // Entry 0 is apart from the cards. Their pairs start at kFirstCard, a code first and its value
  // right after it.
  nPosInArray = kFirstCard;
  setButtonOn(false);
  initUI();
  m_slotUIHandler = slotUIHandler;
  m_JPUI = jpui;
  // Needs m_JPUI, so it comes after the assignment. It also ends a slide that is still moving the
  // meters.
  SetOriginJPUI();
  ShowOf(AniCardIntro, true);
  if (AniCardIntro) AniCardIntro->Play("in");
}

// Puts back what an earlier round leaves changed: the picks, the running total, the lightning
// ball, the turned faces and their values.
void Slot58_CardBonusFeaturePopup::initUI() {
  lstSelected.clear();
  m_pick.Withdraw();
  ShowOf(darkPannel, false);
  timer = 0;
  m_wonPrize = 0;
  _winCoins = 0;
  nClickCnt = kPicks;
  // The flag reads in reverse: true holds the idle animation back, false lets OnFrame play it.
  bTimerONOff = true;
  ShowOf(PickBonus, false);
  ShowOf(PickCount, false);
  ShowOf(CardBonusResultPopup, false);
  if (psLightningBall) {
    Node& ball = psLightningBall->GetNode();
    ball.SetActive(false);
    // An added-picks card shrinks the ball to 0.01 and sends it to the pick counter, so both its
    // size and its place have to be restored before it can fly again.
    ScaleTo(ball, 0.5f, 0.1f);
    ball.SetLocalPosition({0, 0, 0});
  }
  for (int n = 1; n <= kCards; ++n) {
    ShowOf(CardBack(n), true);
    const Ref<Node> face = CardFace(n);
    ShowOf(face, false);
    const Ref<Node> value = Child(face, "txtWon");
    Write(TextOf(value), "");
    if (const Ref<AnimatedNumberCount> count =
            value ? value->Get<AnimatedNumberCount>() : nullptr) {
      // The value is set to 0 without a count, while the node is about to be hidden, so a later
      // high card counts up from 0 and not from an old prize.
      count->SetNumber(0, false);
    }
    ShowOf(value, false);
  }
  Write(txtPickCount, Digits(kPicks));
}

// The meters go back to their places beside the reels.
void Slot58_CardBonusFeaturePopup::SetOriginJPUI() {
  for (int n = Slot58::kLeastJackpot; n <= Slot58::kGrandJackpot; ++n) {
    const Ref<Node> meter = Child(m_JPUI, "JPUI" + std::to_string(n));
    if (!meter) continue;
    // A slide still running would carry the meter away again after it is put in place.
    KillTweens(meter);
    meter->SetWorldPosition(MeterHome(n, meter->WorldPosition().z));
  }
}

Routine Slot58_CardBonusFeaturePopup::Opening() {
  // Close returns at once while the popup is locked, so nothing can close it before this call.
  Unlock();
  ShowButtons();
  SetButtonsUsable(true);
  co_await ShowAnimation();
}

// The deal: the table comes up, the meters slide aside, the prompts pop.
Routine Slot58_CardBonusFeaturePopup::ShowAnimation() {
  co_await Seconds(1.8f);
  PlaySFX(sfxCardIntro);
  ShowOf(PickBonus, true);
  ShowOf(BonusBG, true);
  ShowOf(PickCount, true);
  // procAfterChooseCard hides the whole panel of backs at the end of a round. Showing the single
  // backs would not be enough without their parent.
  ShowOf(goBackPannel, true);
  for (int n = 1; n <= kCards; ++n) {
    ShowOf(CardFace(n), false);
    ShowOf(CardBack(n), true);
    const Ref<Node> revealed = RevealedCard(n);
    ShowOf(revealed, false);
    for (const char* face : {"1", "2", "3", "4", "0", "H1", "H2", "H3", "H4", "txtWonByPick"}) {
      ShowOf(Child(revealed, std::string("PickedCard/") + face), false);
    }
  }
  co_await Seconds(0.3f);
  for (int n = Slot58::kLeastJackpot; n <= Slot58::kGrandJackpot; ++n) {
    if (const Ref<Node> meter = Child(m_JPUI, "JPUI" + std::to_string(n))) {
      // The meters start 0.1 seconds apart and the larger ones take longer: meter 4 moves for 0.4
      // seconds, while meter 9 starts 0.5 seconds later and moves for 0.9. The last one is in
      // place 1.4 seconds after the first began, before the cards can be picked.
      MoveXTo(meter, meter->WorldPosition().x + kMeterSlide, static_cast<float>(n) * 0.1f,
              Space::World);
    }
    co_await Seconds(0.1f);
  }
  PlaySFX(sfxMessagePop);
  co_await Seconds(0.7f);
  PlaySFX(sfxMessagePop);
  co_await Seconds(1.05f);
  setButtonOn(true);
  co_await Seconds(1);
  // The idle animation is let go only now, a second after the cards have become usable.
  bTimerONOff = false;
  co_await NextFrame();
}

// Opens or shuts the table as a whole: the buttons, the offer in m_pick and, when opening, the
// Space key. A card already picked stays off when the others come back on, while shutting reaches
// all twelve.
void Slot58_CardBonusFeaturePopup::setButtonOn(bool bOn) {
  for (int n = 1; n <= kCards; ++n) {
    if (bOn && IsPicked(n)) continue;
    SetButton(CardBack(n), bOn);
  }
  if (bOn) {
    m_pick.Offer(kCards);
    EnableSpace();
  } else {
    m_pick.Withdraw();
  }
}

// Clears the face that the idle animation may have put up. Picked cards keep theirs, since they
// show a prize.
void Slot58_CardBonusFeaturePopup::turnOffCardAni() {
  for (int n = 1; n <= kCards; ++n) {
    if (!IsPicked(n)) ShowOf(CardFace(n), false);
  }
}

void Slot58_CardBonusFeaturePopup::OnFrame() {
  timer += Clock::Delta();
  // The draw below repeats until it meets a card not yet picked, so it would never end with all
  // twelve turned. The check for unpicked cards is what prevents that.
  if (!bTimerONOff && timer > waitTime && UnpickedCards() > 0) {
    turnOffCardAni();
    do {
      nRandomNo = Random::Range(1, kCards + 1);
    } while (IsPicked(nRandomNo));
    const Ref<Node> face = CardFace(nRandomNo);
    ShowOf(face, true);
    if (const Ref<Skeleton> skeleton = SkeletonOf(face)) skeleton->Play("loop");
    timer = 0;
  }
  GamePopup::OnFrame();
}

// Space picks one of the cards still face down; none once they are all turned.
void Slot58_CardBonusFeaturePopup::onSpaceInput() {
  m_EnableSpaceKey = false;
  // The list below is then sure to hold a card, as PicksPossible is never more than the number of
  // unpicked ones.
  if (PicksPossible() <= 0) return;
  std::vector<int> unpicked;
  for (int n = 1; n <= kCards; ++n) {
    if (!IsPicked(n)) unpicked.push_back(n);
  }
  onSelect(unpicked[Random::Range(0, static_cast<int>(unpicked.size()))]);
}

// One pick at a time: the Space key and the cards are off until the card has turned.
void Slot58_CardBonusFeaturePopup::onSelect(int nCardNo) {
  // Cards count from 1 and m_pick from 0. The test for a picked card comes first, so pressing a
  // turned card does not use up the standing offer.
  if (IsPicked(nCardNo) || !m_pick.Take(nCardNo - 1)) return;
  m_EnableSpaceKey = false;
  bTimerONOff = true;
  SetButton(CardBack(nCardNo), false);
  // Listed before the card has turned, so that turnOffCardAni and the idle draw already treat it
  // as picked. The pick is spent at the same time, and the counter shows it at once.
  lstSelected.push_back(nCardNo);
  --nClickCnt;
  Write(txtPickCount, Digits(nClickCnt));
  nSelectedButton = nCardNo;
  setButtonOn(false);
  StartRoutine(AfterChoose(nCardNo));
}

// Takes the pair for this pick and moves past it before the turn is played. The first pick reads
// kFirstCard and the entry after it, the second starts two entries further on, whichever cards
// were touched.
Routine Slot58_CardBonusFeaturePopup::AfterChoose(int nCardNo) {
  const int code = static_cast<int>(Extra(nPosInArray));
  const int value = static_cast<int>(Extra(nPosInArray + 1));
  nPosInArray += 2;
  // Plain cards and added picks share the ordinary turning sound. The other codes get the high
  // one.
  PlaySFX(code < kPlainBelow || code == kAddPicks ? sfxCardTurn : sfxCardTurnHigh);
  StartRoutine(ActAfterChoose(nCardNo, code, value));
  co_await NextFrame();
}

Routine Slot58_CardBonusFeaturePopup::ActAfterChoose(int card, int nReactType, int nChosenValue) {
  turnOffCardAni();
  ShowOf(CardBack(card), false);
  const Ref<Node> face = CardFace(card);
  ShowOf(face, true);
  if (const Ref<Skeleton> skeleton = SkeletonOf(face)) {
    skeleton->Reset();
    skeleton->Play(getCardAniName(nReactType));
  }
  co_await Seconds(0.256f);

  if (skSelectedLight) {
    MoveOnto(Ref<Node>(&skSelectedLight->GetNode()), face);
    StartRoutine(showSelectedLight());
  }
  const Ref<Node> valueNode = Child(face, "txtWon");
  const Ref<Text> valueText = TextOf(valueNode);
  // The card shows its value in line bets and the win display gets coins: a value of 25 at a line
  // bet of 200 adds 5000. A negative value counts as 0, so the running total cannot fall.
  const Coins worth = static_cast<Coins>(std::max(nChosenValue, 0)) * m_linebet;
  // Three ranges of codes: below kPlainBelow the value simply appears, from there up to kAddPicks
  // it counts up with particles, and from kAddPicks on no value is shown and nothing is added to
  // the prize.
  if (nReactType < kPlainBelow) {
    ShowOf(valueNode, true);
    Write(valueText, Digits(nChosenValue));
    Pop(valueText, 0.4f, 0.2f);
    m_wonPrize += worth;
    if (m_slotUIHandler) m_slotUIHandler->OnWinSpin(m_wonPrize, 0);
    co_await Seconds(0.3f);
  } else if (nReactType < kAddPicks) {
    ShowOf(valueNode, true);
    if (const Ref<AnimatedNumberCount> count =
            valueNode ? valueNode->Get<AnimatedNumberCount>() : nullptr) {
      // Starts from 0 and then counts for 2 seconds, the same time as the wait below, so that the
      // counting sound stops as the number arrives.
      count->SetNumber(0, false);
      count->duration = 2;
      count->SetNumber(nChosenValue, true);
    } else {
      Write(valueText, Digits(nChosenValue));
    }
    if (goParticleForPickHighWon && valueNode) {
      MoveOnto(goParticleForPickHighWon, valueNode);
      goParticleForPickHighWon->SetActive(true);
    }
    PlaySFX(sfxWinCount);
    m_wonPrize += worth;
    if (m_slotUIHandler) m_slotUIHandler->OnWinSpin(m_wonPrize, 2.7f);
    co_await Seconds(2);
    StopSFX(sfxWinCount);
    PlaySFX(sfxWinCountStop);
    Pop(valueText, 0.4f, 0.2f);
    co_await Seconds(0.6f);
    ShowOf(goParticleForPickHighWon, false);
  } else {
    ShowOf(valueNode, false);
  }

  // This comes before the tests of PicksPossible, so a card that adds picks keeps the round going
  // even when it was turned with the last pick.
  if (nReactType == kAddPicks) {
    co_await Seconds(0.5f);
    setButtonOn(false);
    ShowOf(goAni3MorePopup, true);
    if (goAni3MorePopup) goAni3MorePopup->Play("win");
    PlaySFX(sfx3MorePick);
    if (psLightningBall) {
      Node& ball = psLightningBall->GetNode();
      ball.SetLocalPosition({0, 0, 0});
      ball.SetActive(true);
      psLightningBall->Play();
      Vec3 target = txtPickCount ? txtPickCount->GetNode().WorldPosition() : ball.WorldPosition();
      target.z -= 1;
      // The ball waits 0.8 seconds and flies for 1, so it reaches the counter after 1.8 seconds.
      // The waits below add up to the same time before it shrinks, and the counter goes up only
      // after that.
      MoveTo(ball, target, 1, Space::World).Delay(0.8f).Ease(Ease::InOutCubic);
    }
    co_await Seconds(0.8f);
    PlaySFX(sfx3MorePickLightning);
    co_await Seconds(1);
    if (psLightningBall) ScaleTo(psLightningBall->GetNode(), 0.01f, 0.5f);
    co_await Seconds(0.5f);
    if (psLightningBall) {
      psLightningBall->Stop();
      psLightningBall->GetNode().SetActive(false);
    }
    nClickCnt += kPicksAdded;
    Write(txtPickCount, Digits(nClickCnt));
  }

  // Announces the last pick. The count is of picks that can really be made, so it also appears
  // when several picks are left but only one card is face down.
  if (PicksPossible() == 1) {
    co_await Seconds(0.5f);
    ShowOf(goAniLastPick, true);
    if (goAniLastPick) goAniLastPick->Play("win");
    PlaySFX(sfxMessagePop);
    co_await Seconds(1.3f);
  }
  // The table opens again only here, after the prize and any added picks are settled. That keeps a
  // second pick from running beside this one.
  if (PicksPossible() > 0) {
    bTimerONOff = false;
    setButtonOn(true);
    co_await NextFrame();
    co_return;
  }
  co_await Seconds(0.5f);
  setButtonOn(false);
  StartRoutine(procAfterChooseCard());
  co_await NextFrame();
}

Routine Slot58_CardBonusFeaturePopup::showSelectedLight() {
  if (!skSelectedLight) co_return;
  skSelectedLight->GetNode().SetActive(true);
  skSelectedLight->Play("loop");
  co_await Seconds(0.5f);
  skSelectedLight->GetNode().SetActive(false);
}

// The cards not picked show what they held, the values pop, and the panel shows the prize.
Routine Slot58_CardBonusFeaturePopup::procAfterChooseCard() {
  ShowOf(goBackPannelAfterChoose, true);
  // Twelve cards of two entries each. The picks used the first pairs and the unpicked cards take
  // the rest in card order: after 5 picks 10 entries are spent and 7 pairs remain. The end is
  // checked so that no read goes beyond the cards.
  constexpr int kEndOfCards = kFirstCard + 2 * kCards;
  for (int n = 1; n <= kCards; ++n) {
    if (IsPicked(n) || nPosInArray >= kEndOfCards) continue;
    const int code = static_cast<int>(Extra(nPosInArray));
    const Ref<Node> revealed = RevealedCard(n);
    ShowOf(revealed, true);
    ShowOf(Child(revealed, "PickedCard/" + RevealedFaceOf(code)), true);
    const Ref<Node> value = Child(revealed, "PickedCard/txtWonByPick");
    ShowOf(value, true);
    Write(TextOf(value), Digits(Extra(nPosInArray + 1)));
    nPosInArray += 2;
  }
  ShowOf(goBackPannel, false);
  co_await Seconds(1);
  for (const int card : lstSelected) Pop(TextOf(Child(CardFace(card), "txtWon")), 0.4f, 0.2f);
  PlaySFX(sfxWinCountStop);
  co_await Seconds(1);

  // The panel takes the prize from the result and not from m_wonPrize, which is only the running
  // total for the win display.
  const Coins earn = Slot58::ParseEarn(m_sr.earn);
  Write(txtTotalWon, StringUtil::ToComma(earn));
  Write(txtBet, StringUtil::ToComma(m_bet));
  _winCoins = earn;
  ShowOf(darkPannel, true);
  ShowOf(CardBonusResultPopup, true);
  // The half minute counts from the moment the panel appears, so the time spent on picking does
  // not shorten it.
  StartRoutine(AutoClose());
  PlaySFX(sfxCongraturations);
  ShowOf(AniCardIntro, true);
  if (AniCardIntro) AniCardIntro->Play("out");
  co_await Seconds(0.2f);
  for (int n = 1; n <= kCards; ++n)
    ShowOf(Child(RevealedCard(n), "PickedCard/txtWonByPick"), false);
  co_await Seconds(0.2f);
  SetOriginJPUI();
  for (int n = 1; n <= kCards; ++n) {
    const Ref<Node> value = Child(CardFace(n), "txtWon");
    // A card that added picks has its value hidden and is passed over. The others are blanked now
    // that the result panel is up.
    if (!value || !value->IsActiveSelf()) continue;
    Write(TextOf(value), "");
    if (const Ref<AnimatedNumberCount> count = value->Get<AnimatedNumberCount>()) {
      count->SetNumber(0, false);
    }
  }
  ShowOf(PickBonus, false);
  ShowOf(BonusBG, false);
  ShowOf(Child(BonusBG, "PickCount"), false);
}

Routine Slot58_CardBonusFeaturePopup::AutoClose() {
  co_await Seconds(30);
  Close();
}

void Slot58_CardBonusFeaturePopup::onShare() {
  SetOriginJPUI();
  SoundManager::Instance().StopBGM();
  Close();
}

void Slot58_CardBonusFeaturePopup::Close() {
  if (IsLocked()) return;
  SoundManager::Instance().StopBGM();
  ShowOf(darkPannel, false);
  // The meters came in through Init and are not the popup's own. They are put back here as well as
  // at the end of a round, so closing before that point does not leave them pushed aside.
  SetOriginJPUI();
  m_pick.Withdraw();
  GamePopup::Close();
}

// ==== The jackpot ladder

void Slot58_JackpotBonusFeaturePopup::Bind(Binder& b) {
  JackpotWinPopup::Bind(b);
  b.Field("sfxBonusBGM", sfxBonusBGM);
  b.Field("sfxCardIntro", sfxCardIntro);
  b.Field("sfxPickACard", sfxPickACard);
  b.Field("sfxCardTurn", sfxCardTurn);
  b.Field("sfxWinCount", sfxWinCount);
  b.Field("sfxJackpotPopup", sfxJackpotPopup);
  b.Field("sfxOneMorePick", sfxOneMorePick);
  b.Field("sfxCardShuffle", sfxCardShuffle);
  b.Field("JackpotPickBonus", JackpotPickBonus);
  b.Field("AniCardIntro", AniCardIntro);
  b.Field("AniPopupIntro", AniPopupIntro);
  b.Field("AniPopupOutro", AniPopupOutro);
  b.Field("AniCard", AniCard);
  b.Field("JackpotCount", JackpotCount);
  b.Field("darkPannel", darkPannel);
  b.Field("txtWon", txtWon);
  b.Field("NormalCard", NormalCard);
  b.Field("btnCard", btnCard);
  b.Field("txtBet", txtBet);
  b.Field("waitTime", waitTime);
  b.Handler("onSelect", &Slot58_JackpotBonusFeaturePopup::onSelect);
  b.Handler("onShare", &Slot58_JackpotBonusFeaturePopup::onShare);
}

// The place of a jackpot in a list that runs from nine symbols down to four: 9 gives 0, 6 gives 3
// and 4 gives 5. Any other size gives -1, which must not be used as an index.
int Slot58_JackpotBonusFeaturePopup::getCurJackpotWinPos(int nJackpotCnt) {
  return nJackpotCnt >= Slot58::kLeastJackpot && nJackpotCnt <= Slot58::kGrandJackpot
             ? Slot58::kGrandJackpot - nJackpotCnt
             : -1;
}

std::string Slot58_JackpotBonusFeaturePopup::getRandomCard() {
  return kSuits[Random::Range(0, static_cast<int>(kSuits.size()))];
}

// Follows m_nJackpotCnt, so the amount changes as soon as the ladder climbs a step.
Coins Slot58_JackpotBonusFeaturePopup::JackpotOfSize() const {
  return Slot58::JackpotOf(m_sr.progs, m_nJackpotCnt);
}

Ref<Node> Slot58_JackpotBonusFeaturePopup::Named(std::string_view name) const {
  return SceneObjectExtension::Find(Ref<Node>(&GetNode()), name, /*includeInactive=*/true);
}

Ref<Skeleton> Slot58_JackpotBonusFeaturePopup::Message(std::string_view name) const {
  return SkeletonOf(Named(name));
}

void Slot58_JackpotBonusFeaturePopup::ShowMessage(std::string_view name,
                                                  std::string_view animation) const {
  const Ref<Skeleton> message = Message(name);
  if (!message) return;
  message->GetNode().SetActive(true);
  Replay(message, animation);
}

void Slot58_JackpotBonusFeaturePopup::Init(const SpinResult& sr, int nJackpotCnt, Slot58& slot,
                                           const Ref<Node>& jpui, Coins WonCoins, Coins nBet,
                                           float autoCloseDelay, CloseCallback onCloseCallback) {
  m_JPUI = jpui;
  ShowOf(darkPannel, false);
  Write(txtBet, Digits(static_cast<int64_t>(nBet)));
  // The read position for the pairs. A turn uses one pair for the picked card and one for each of
  // the three others, so every turn moves it by 8 entries.
  nChooseCnt = kFirstPick;
  JackpotWinPopup::Init(WonCoins, autoCloseDelay, std::move(onCloseCallback));
  m_sr = sr;
  m_nJackpotCnt = nJackpotCnt;
  for (const Ref<Text>& text : txtWon) Write(text, "");
  m_slot = slot;
  _winCoins = WonCoins;
  initUI();
}

// Clears the last showing. It hides the children of both JackpotCount nodes, because a size shown
// earlier could otherwise stand beside the new one.
void Slot58_JackpotBonusFeaturePopup::initUI() {
  setButtonOn(false);
  const Ref<Node> result = Named("BonusResultPopup");
  ShowOf(result, false);
  ShowOf(Child(result, "AniCongraturations"), false);
  // The intro starts over from its set-up pose at every showing.
  ShowOf(AniPopupIntro, false);
  ShowOf(AniPopupIntro, true);
  if (AniPopupIntro) AniPopupIntro->Reset();
  ShowOf(AniCardIntro, false);
  ShowOf(JackpotPickBonus, false);
  if (JackpotCount) {
    for (Node* child : JackpotCount->Children()) child->SetActive(false);
  }
  const Ref<Node> outroCount = Child(Named("panAniPopupOutro"), "JackpotCount");
  if (outroCount) {
    for (Node* child : outroCount->Children()) child->SetActive(false);
  }
  for (const Ref<Node>& back : NormalCard) ShowOf(back, true);
  for (const Ref<Skeleton>& face : AniCard) ShowOf(face, false);
  for (const Ref<Text>& text : txtWon) Write(text, "");
  // The last showing hid the table with its result; the cached popup shows it again.
  const Ref<Node> pick = Named("PickBonus");
  ShowOf(pick, true);
  ShowOf(Child(pick, "SelectedLight"), false);
  ShowOf(Child(pick, "BackPannelAfterChoose"), false);
  // showJackpotResult hides this panel on its way to the result. It can be active from the start,
  // as its size figures were switched off above.
  ShowOf(Named("panAniPopupOutro"), true);
  ShowOf(AniPopupOutro, false);
  bTimerONOff = true;
  timer = 0;
}

Routine Slot58_JackpotBonusFeaturePopup::Opening() {
  Unlock();
  ShowButtons();
  SetButtonsUsable(true);
  co_await ShowAnimation();
}

Routine Slot58_JackpotBonusFeaturePopup::ShowAnimation() {
  co_await Seconds(0.3f);
  // The figures are children named by size, so the jackpot that opened the feature is shown by its
  // number, such as "5", for 0.8 seconds.
  const Ref<Node> startingSize = Child(JackpotCount, std::to_string(m_nJackpotCnt));
  ShowOf(startingSize, true);
  co_await Seconds(0.8f);
  ShowOf(startingSize, false);
  co_await Seconds(0.5f);
  ShowOf(AniPopupIntro, false);
  ShowOf(AniCardIntro, true);
  PlaySFX(sfxCardIntro);
  co_await Seconds(0.3f);
  ShowOf(JackpotPickBonus, true);
  co_await Seconds(1.2f);
  PlaySFX(sfxPickACard);
  co_await Seconds(1.3f);
  setButtonOn(true);
  bTimerONOff = false;
  co_await NextFrame();
}

// Besides the buttons, both directions hide the values of the cards left over. It therefore has to
// run before procAfterChooseCard shows them, and opening the next turn clears them again.
void Slot58_JackpotBonusFeaturePopup::setButtonOn(bool bOn) {
  for (const Ref<Node>& button : btnCard) SetButton(button, bOn);
  const Ref<Node> board = Child(Named("PickBonus"), "BackPannelAfterChoose/txtBoard");
  for (int n = 1; n <= kCards; ++n) ShowOf(Child(board, "txtWon_" + std::to_string(n)), false);
  if (bOn) {
    m_pick.Offer(kCards);
    EnableSpace();
  } else {
    m_pick.Withdraw();
  }
}

void Slot58_JackpotBonusFeaturePopup::turnOffCardAni() {
  const Ref<Node> cards = Child(Named("PickBonus"), "CARDS");
  for (int n = 1; n <= kCards; ++n) ShowOf(Child(cards, std::to_string(n)), false);
}

void Slot58_JackpotBonusFeaturePopup::OnFrame() {
  timer += Clock::Delta();
  if (!bTimerONOff && timer > waitTime) {
    turnOffCardAni();
    // Any of the four cards may be drawn, since the table is dealt afresh each turn and no card
    // stays picked.
    nRandomNo = Random::Range(1, kCards + 1);
    const Ref<Node> tease = Child(Named("PickBonus"), "CARDS/" + std::to_string(nRandomNo));
    ShowOf(tease, true);
    Replay(SkeletonOf(tease), "loop");
    timer = 0;
  }
  JackpotWinPopup::OnFrame();
}

void Slot58_JackpotBonusFeaturePopup::onSpaceInput() {
  m_EnableSpaceKey = false;
  onSelect(Random::Range(1, kCards + 1));
}

// One pick a turn: the Space key and the cards are off until the turn is over.
void Slot58_JackpotBonusFeaturePopup::onSelect(int nCardNo) {
  // Only an offer that still stands lets a pick through, so a second press during a turn ends here
  // and reads no pair.
  if (!m_pick.Take(nCardNo - 1)) return;
  m_EnableSpaceKey = false;
  nSelectedButton = nCardNo;
  bTimerONOff = true;
  setButtonOn(false);
  StartRoutine(AfterChoose(nCardNo));
}

Routine Slot58_JackpotBonusFeaturePopup::AfterChoose(int nCardNo) {
  const int code = static_cast<int>(Extra(nChooseCnt));
  const int value = static_cast<int>(Extra(nChooseCnt + 1));
  nChooseCnt += 2;
  StartRoutine(ActAfterChoose(nCardNo, code, value));
  co_await NextFrame();
}

Routine Slot58_JackpotBonusFeaturePopup::ActAfterChoose(int card, int nReactType,
                                                        int nChosenValue) {
  const int index = card - 1;
  // A list shorter than four gives null here, which the helpers below accept, so the turn goes on
  // without that part of the picture.
  const Ref<Node> back = index < std::ssize(NormalCard) ? NormalCard[index] : nullptr;
  const Ref<Skeleton> face = index < std::ssize(AniCard) ? AniCard[index] : nullptr;
  const Ref<Text> value = index < std::ssize(txtWon) ? txtWon[index] : nullptr;
  turnOffCardAni();
  PlaySFX(sfxCardTurn);
  const Ref<Node> light = Child(Named("PickBonus"), "SelectedLight");

  if (nReactType == kJackpotUp) {
    ShowOf(back, false);
    ShowOf(face, true);
    Replay(face, "jackpotWin");
    // Raised before EscalateJPUI starts, because that routine reads the new size for both the
    // amount and the meter: a climb from 5 lights meter 6 and shows the jackpot of six.
    ++m_nJackpotCnt;
    co_await Seconds(0.256f);
    StartRoutine(EscalateJPUI());
    if (face) face->Loop("jackpotLoop");
    if (face) MoveOnto(light, Ref<Node>(&face->GetNode()));
    ShowOf(light, true);
    Replay(SkeletonOf(light), "loop");
    co_await Seconds(1.2f);
    ShowOf(light, false);
    // Needs the read position just behind the picked card's pair, where AfterChoose left it. It
    // must also run when the ladder goes on, or the next turn would start with this turn's
    // leftover pairs.
    procAfterChooseCard();
    // Nine is the top of the ladder, so there is nothing left to climb to and the result follows
    // without another pick.
    if (m_nJackpotCnt >= Slot58::kGrandJackpot) {
      StartRoutine(showJackpotResult());
      co_await NextFrame();
      co_return;
    }
    co_await Seconds(0.2f);
    ShowMessage("AniJackpotJump", "win");
    PlaySFX(sfxPickACard);
    co_await Seconds(2);
    ShowOf(Named("AniJackpotJump"), false);
    co_await Seconds(0.3f);
    ShowMessage("AniMorePick", "win");
    PlaySFX(sfxOneMorePick);
    co_await Seconds(2);
    // With the backs and the old faces gone, the shuffle plays over an empty table. One second
    // later four fresh backs return, and the card picked before can be picked again.
    showAllCard(false);
    ShowMessage("AniCardShuffle", "win_red");
    PlaySFX(sfxCardShuffle);
    co_await Seconds(1);
    ShowOf(Named("AniCardShuffle"), false);
    showAllCard(true);
    ShowMessage("AniPickACard", "win");
    PlaySFX(sfxPickACard);
    co_await Seconds(2);
    ShowOf(Named("AniPickACard"), false);
    bTimerONOff = false;
    // The turn is over only now, after the messages and the shuffle. Until this line onSelect
    // finds no offer to take.
    setButtonOn(true);
    co_await NextFrame();
    co_return;
  }

  if (nReactType != kCoinCard) {
    // A card of no known kind ends the ladder at the jackpot reached, instead of leaving the
    // player before a table that takes no picks.
    StartRoutine(showJackpotResult());
    co_await NextFrame();
    co_return;
  }

  ShowOf(back, false);
  ShowOf(face, true);
  if (face) face->Play(getRandomCard());
  co_await Seconds(0.256f);
  if (face) MoveOnto(light, Ref<Node>(&face->GetNode()));
  ShowOf(light, true);
  ShowOf(value, true);
  Write(value, Digits(nChosenValue));
  PlaySFX(sfxWinCount);
  WonAni(value);
  const Coins earn = Slot58::ParseEarn(m_sr.earn);
  // The card shows its own value, but the win display counts to the whole prize in the result. The
  // 1.2 seconds match the wait below, after which the counting sound stops.
  if (m_slot) m_slot->OnWinSpin(earn, 1.2f);
  _winCoins = earn;
  Replay(SkeletonOf(light), "loop");
  co_await Seconds(1.2f);
  StopSFX(sfxWinCount);
  ShowOf(light, false);
  procAfterChooseCard();
  StartRoutine(showJackpotResult());
  co_await NextFrame();
}

void Slot58_JackpotBonusFeaturePopup::WonAni(const Ref<Text>& text) const { Pop(text, 0.2f, 0.1f); }

// The meters climb to the jackpot reached, and the win box with them.
Routine Slot58_JackpotBonusFeaturePopup::EscalateJPUI() {
  // Every meter plays "up" first, which puts out the one lit before. The order matters: played
  // afterwards, it would replace the "intro" of the meter just reached.
  for (int n = Slot58::kLeastJackpot; n <= Slot58::kGrandJackpot; ++n) {
    Replay(SkeletonOf(Child(m_JPUI, "JPUI" + std::to_string(n) + "/ANI")), "up");
  }
  nJackpotPrize = JackpotOfSize();
  if (m_slot) m_slot->OnWinSpin(nJackpotPrize, 0.5f);
  const Ref<Skeleton> meter =
      SkeletonOf(Child(m_JPUI, "JPUI" + std::to_string(m_nJackpotCnt) + "/ANI"));
  Replay(meter, "intro");
  // The intro is given its full 3.333 seconds before the loop takes over. The turn does not wait
  // for it, as the routine runs beside ActAfterChoose.
  co_await Seconds(3.333f);
  if (meter) meter->Loop("loop");
}

// The cards not picked in this turn show what they held.
void Slot58_JackpotBonusFeaturePopup::procAfterChooseCard() {
  const Ref<Node> revealed = Child(Named("PickBonus"), "BackPannelAfterChoose");
  ShowOf(revealed, true);
  for (int n = 1; n <= kCards; ++n) {
    if (n == nSelectedButton) continue;
    const int suit = Random::Range(1, 5);
    const int64_t cardValue = Extra(nChooseCnt + 1);
    if (cardValue < 1) {
      ShowOf(Child(revealed, "0" + std::to_string(n)), true);
    } else {
      ShowOf(Child(revealed, std::to_string(suit) + std::to_string(n)), true);
      const Ref<Node> text = Child(revealed, "txtBoard/txtWon_" + std::to_string(n));
      ShowOf(text, true);
      Write(TextOf(text), Digits(cardValue));
    }
    nChooseCnt += 2;
  }
}

// Hides the backs for a shuffle, with every face of the turn before, or shows them again.
void Slot58_JackpotBonusFeaturePopup::showAllCard(bool bOn) {
  for (const Ref<Node>& back : NormalCard) ShowOf(back, bOn);
  if (bOn) return;
  for (const Ref<Skeleton>& face : AniCard) ShowOf(face, false);
  const Ref<Node> revealed = Child(Named("PickBonus"), "BackPannelAfterChoose");
  ShowOf(revealed, false);
  for (int card = 1; card <= kCards; ++card) {
    // The suit of a revealed card was random and is not kept, so all five faces are hidden for
    // each card, "02" to "42" for card 2.
    for (int suit = 0; suit <= kSuitDigits; ++suit) {
      ShowOf(Child(revealed, std::to_string(suit) + std::to_string(card)), false);
    }
    const Ref<Node> text = Child(revealed, "txtBoard/txtWon_" + std::to_string(card));
    ShowOf(text, false);
    Write(TextOf(text), "");
  }
}

Routine Slot58_JackpotBonusFeaturePopup::showJackpotResult() {
  co_await Seconds(0.5f);
  if (AniPopupOutro) {
    Node& outro = AniPopupOutro->GetNode();
    AniPopupOutro->SetToSetupPose();
    CanvasGroup& group = outro.GetOrAdd<CanvasGroup>();
    // Made transparent before it becomes active, so the outro does not flash up at full strength
    // ahead of its fade.
    group.SetAlpha(0);
    outro.SetActive(true);
    AniPopupOutro->Play("win");
    FadeTo(group, 1, 0.3f).Delay(0.2f);
  }
  co_await Seconds(0.4f);
  const Ref<Node> outroPanel = Named("panAniPopupOutro");
  const Ref<Node> size = Child(outroPanel, "JackpotCount/" + std::to_string(m_nJackpotCnt));
  ShowOf(size, true);
  PlaySFX(sfxJackpotPopup);
  const Ref<Node> won = Child(outroPanel, "txtJackpotWon");
  ShowOf(won, true);
  // The amount belongs to the size finally reached and not to the one that opened the feature: a
  // ladder from 5 to 7 shows the jackpot of seven.
  Write(TextOf(won), StringUtil::ToComma(JackpotOfSize()));
  co_await Seconds(0.7f);
  ShowOf(size, false);
  ShowOf(won, false);
  co_await Seconds(0.2f);
  ShowOf(outroPanel, false);
  ShowOf(AniCardIntro, true);
  if (AniCardIntro) AniCardIntro->Play("out");
  co_await Seconds(0.5f);
  SoundManager::Instance().StopBGM();
  ShowOf(darkPannel, true);
  // The base game's music returns with the result panel, while the popup is still open.
  if (m_slot) m_slot->PlayNormalMusic();
  ShowOf(Named("PickBonus"), false);
  const Ref<Node> result = Named("BonusResultPopup");
  ShowOf(result, true);
  const Ref<Node> congratulations = Child(result, "AniCongraturations");
  ShowOf(congratulations, true);
  if (const Ref<Skeleton> skeleton = SkeletonOf(congratulations)) skeleton->Reset();
  co_await Seconds(0.1f);
  Replay(SkeletonOf(congratulations), "win");
  // The last step, so the 30 seconds run from the result and not from the opening of the popup.
  StartRoutine(AutoClose());
}

Routine Slot58_JackpotBonusFeaturePopup::AutoClose() {
  co_await Seconds(30);
  Close();
}

void Slot58_JackpotBonusFeaturePopup::onShare() {
  SoundManager::Instance().StopBGM();
  Share();
}

void Slot58_JackpotBonusFeaturePopup::Close() {
  SoundManager::Instance().StopBGM();
  m_pick.Withdraw();
  JackpotWinPopup::Close();
}

// ==== The grand jackpot

void Slot58_GrandJackpotPopup::Bind(Binder& b) {
  JackpotWinPopup::Bind(b);
  b.Field("JackpotBGAni", JackpotBGAni);
  b.Handler("onShare", &Slot58_GrandJackpotPopup::Share);
}

// The amount and the buttons come up half a second in, over a still background.
Routine Slot58_GrandJackpotPopup::Opening() {
  Unlock();
  const Ref<Text> amount = AmountText();
  // Hidden before the first wait, so the amount is not seen ahead of its half second.
  ShowOf(amount, false);
  co_await Seconds(0.5f);
  // A time scale of 0 holds the animation at the frame it has reached by now, instead of rewinding
  // or hiding it.
  if (JackpotBGAni) JackpotBGAni->timeScale = 0;
  ShowButtons();
  SetButtonsUsable(true);
  ShowOf(amount, true);
  co_await Seconds(1.3f);
  co_await NextFrame();
}

// ==== The result panel

void Slot58_BonusResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("txtBet", txtBet);
  b.Handler("onShare", &Slot58_BonusResultPopup::Share);
}

void Slot58_BonusResultPopup::Init(Coins WonCoins, Coins nBet, float autoCloseDelay,
                                   CloseCallback onCloseCallback) {
  // Written as plain digits, 12500 and not 12,500, unlike the bet on the card bonus panel, which
  // goes through ToComma.
  Write(txtBet, Digits(static_cast<int64_t>(nBet)));
  ResultPopup::Init(WonCoins, 0, autoCloseDelay, std::move(onCloseCallback));
}

Routine Slot58_BonusResultPopup::Opening() {
  Unlock();
  const Ref<Text> amount = AmountText();
  ShowOf(amount, false);
  ShowOf(txtBet, false);
  const Ref<Node> congratulations =
      SceneObjectExtension::Find(Ref<Node>(&GetNode()), "AniCongraturations", true);
  // Switched off and on again so that the node starts over even if it was already showing. Replay
  // then plays "win" from the set-up pose.
  ShowOf(congratulations, false);
  ShowOf(congratulations, true);
  Replay(SkeletonOf(congratulations), "win");
  co_await Seconds(0.3f);
  // The buttons, the amount and the bet appear together, 0.3 seconds into the animation.
  ShowButtons();
  SetButtonsUsable(true);
  ShowOf(amount, true);
  ShowOf(txtBet, true);
  co_await Seconds(1.3f);
  co_await NextFrame();
}

}  // namespace lumora
