/*
 * Stages the popups for free games, their total and the jackpot as an intro, a waiting loop and an
 * outro. Slot65_PopupStages holds the nodes and the timing that all three popups share, and each
 * popup calls Begin before its stage routines run. Those routines run beside the base class's
 * Opening, while Outro is awaited, so the popup stays until it ends. An automatic close or a share
 * skips the outro.
 */
#include "games/slot65/slot65_popups.h"

#include <array>
#include <string>

#include "framework/sound/sound_manager.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"

namespace lumora {
namespace {

// Also the moment when the result and jackpot amounts start to count, so the counting begins as
// the loop appears.
constexpr float kIntroFor = 0.5f;
constexpr float kResultButtonsAfter = 0.5f;
constexpr float kJackpotIntroFor = 1;
constexpr float kOutroBeforeLoopHides = 0.3f;
constexpr float kAfterLoop = 0.7f;
constexpr float kJackpotAfterLoop = 0.5f;

// By `bucks`, from 2 on.
constexpr std::array<std::string_view, 4> kTierNames = {"minor", "major", "mega", "grand"};
// Taken off `bucks` to index kTierNames: 2 gives 0, minor, and 5 gives 3, grand.
constexpr int64_t kLeastBucks = 2;

}  // namespace

LUMORA_COMPONENT(Slot65_FreespinPopup);
LUMORA_COMPONENT(Slot65_FreespinResultPopup);
LUMORA_COMPONENT(Slot65_JackpotPopup);

// ---- The stages

GamePopup::Style Slot65_PopupStages::ResultStyle(ButtonRule buttons) {
  return {.intro = "",
          .loop = "",
          .buttonsShownAfter = kResultButtonsAfter,
          .amount = GamePopup::Amount::Written,
          .onSpace = GamePopup::SpaceAction::None,
          .buttons = buttons};
}

void Slot65_PopupStages::Bind(Binder& b) {
  b.Field("_intro", _intro);
  b.Field("_loopWaiting", _loopWaiting);
  b.Field("_outro", _outro);
}

void Slot65_PopupStages::Begin() {
  // Cleared on every start, so that a share in an earlier showing doesn't cost the next one its
  // outro.
  skipsOutro = false;
  ShowNodes({_intro});
  HideNodes({_loopWaiting, _outro});
}

Routine Slot65_PopupStages::IntroThenLoop(float introFor) {
  co_await Seconds(introFor);
  HideNodes({_intro});
  ShowNodes({_loopWaiting});
}

// The loop stays on for the first 0.3 s under the outro, so there is no empty moment between them.
// With `beforeClose` at 0.7 the whole takes 1 s, and for the jackpot, at 0.5, it takes 0.8 s.
Routine Slot65_PopupStages::Outro(AutoClosePopup::CloseType closeType, float beforeClose) {
  if (closeType == AutoClosePopup::CloseType::AUTO || skipsOutro) co_return;
  ShowNodes({_outro});
  co_await Seconds(kOutroBeforeLoopHides);
  HideNodes({_loopWaiting});
  co_await Seconds(beforeClose);
}

// ---- Free games

void Slot65_FreespinPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  m_stages.Bind(b);
  b.Field("_type", _type);
  b.Field("_buttons", _buttons);
  b.Field("_bonusPayText", _bonusPayText);
}

void Slot65_FreespinPopup::Init(int64_t /*spinCount*/, int64_t bonusPay, float autoCloseDelay,
                                CloseCallback onCloseCallback) {
  m_stages.Begin();
  // One class serves both the free games and the extra games; only the Freespin type offers the
  // button and writes the bonus pay.
  OfferButton(_buttons, _type == PopupType::Freespin);
  if (_type == PopupType::Freespin && _bonusPayText) _bonusPayText->SetNumber(bonusPay, false);
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
}

Routine Slot65_FreespinPopup::Opening() {
  // The extra games keep their intro until their timer closes them.
  if (_type == PopupType::Freespin) StartRoutine(m_stages.IntroThenLoop(kIntroFor));
  co_await GamePopup::Opening();
}

Routine Slot65_FreespinPopup::Outro() {
  HideButtons();
  co_await m_stages.Outro(m_CloseType, kAfterLoop);
}

// ---- The free games' total

void Slot65_FreespinResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  m_stages.Bind(b);
}

Routine Slot65_FreespinResultPopup::Opening() {
  m_stages.Begin();
  if (m_CoinsText) {
    // A total of zero switches this node off in CountAfter, so it is switched on again before each
    // count.
    m_CoinsText->GetNode().SetActive(true);
    m_CoinsText->SetNumber(0, false);
  }
  // Both routines are started, not awaited, so that their 0.5 s runs while the base opens the
  // popup.
  StartRoutine(m_stages.IntroThenLoop(kIntroFor));
  StartRoutine(CountAfter(kIntroFor));
  co_await ResultPopup::Opening();
}

// Nothing won hides the amount as the buttons come.
Routine Slot65_FreespinResultPopup::CountAfter(float seconds) {
  co_await Seconds(seconds);
  if (!m_CoinsText) co_return;
  m_CoinsText->SetNumber(static_cast<int64_t>(m_coins), true);
  if (m_coins == 0) m_CoinsText->GetNode().SetActive(false);
}

Routine Slot65_FreespinResultPopup::Outro() {
  HideButtons();
  co_await m_stages.Outro(m_CloseType, kAfterLoop);
}

void Slot65_FreespinResultPopup::PostShare(Callback<bool> answered) {
  // Whatever the answer, the popup then closes at once.
  m_stages.skipsOutro = true;
  ResultPopup::PostShare(std::move(answered));
}

// ---- The jackpot

void Slot65_JackpotPopup::Bind(Binder& b) {
  JackpotWinPopup::Bind(b);
  b.Field("_intro", _intro);
  b.Field("_loop", _loop);
  b.Field("_outro", _outro);
  // The intro and outro are bound as skeletons here, so m_stages.Bind isn't used; Init hands their
  // nodes to the stages.
  b.Field("_loopWaiting", m_stages._loopWaiting);
}

void Slot65_JackpotPopup::Init(int64_t bucks, Coins coin, float autoCloseDelay,
                               CloseCallback onCloseCallback) {
  SoundManager::Instance().PauseBGM();
  _bucks = bucks;
  _winCoins = coin;
  // Has to be done before Opening, where Begin shows and hides these nodes.
  if (_intro) m_stages._intro = &_intro->GetNode();
  if (_outro) m_stages._outro = &_outro->GetNode();
  JackpotWinPopup::Init(coin, autoCloseDelay, std::move(onCloseCallback));
  ShowTier(static_cast<int>(bucks - kLeastBucks));  // The tier's caption; none for another count.
}

Routine Slot65_JackpotPopup::Opening() {
  m_stages.Begin();
  SetIntroStartAnimation(_bucks);
  if (m_CoinsText) m_CoinsText->SetNumber(0, false);
  StartRoutine(OpenCorutine());
  co_await JackpotWinPopup::Opening();
}

// The loop and the count start at 0.5 s, but the intro leaves only at 1 s, so the two overlap for
// half a second. The loop's animation is set before its node shows, so that it doesn't appear in
// an older pose.
Routine Slot65_JackpotPopup::OpenCorutine() {
  co_await Seconds(kIntroFor);
  SetLoopAnimation(_bucks);
  ShowNodes({m_stages._loopWaiting});
  if (m_CoinsText) m_CoinsText->SetNumber(static_cast<int64_t>(_winCoins), true);
  co_await Seconds(kJackpotIntroFor - kIntroFor);
  HideNodes({m_stages._intro});
}

Routine Slot65_JackpotPopup::Outro() {
  HideButtons();
  // Set before the stages show the outro node, and only for a manual close without a share, since
  // the stages skip the outro on an automatic close or a share.
  if (m_CloseType == CloseType::MANUAL && !m_stages.skipsOutro) SetOutloAnimation(_bucks);
  co_await m_stages.Outro(m_CloseType, kJackpotAfterLoop);
}

void Slot65_JackpotPopup::PostShare(Callback<bool> answered) {
  m_stages.skipsOutro = true;
  JackpotWinPopup::PostShare(std::move(answered));
}

// Builds the animation's name from tier and stage: 3 `bucks` with "loop" play "pop_jp_major_loop".
// A count outside 2 to 5 plays nothing new, but the skeleton still goes back to its setup pose.
void Slot65_JackpotPopup::SetAnimation(const Ref<Skeleton>& skeleton, std::string_view stage,
                                       int64_t bucks) {
  if (!skeleton) return;
  const int64_t tier = bucks - kLeastBucks;
  if (tier >= 0 && tier < std::ssize(kTierNames)) {
    skeleton->Play("pop_jp_" + std::string(kTierNames[tier]) + "_" + std::string(stage));
  }
  skeleton->SetToSetupPose();
}

void Slot65_JackpotPopup::SetIntroStartAnimation(int64_t bucks) {
  SetAnimation(_intro, "start", bucks);
}
void Slot65_JackpotPopup::SetLoopAnimation(int64_t bucks) { SetAnimation(_loop, "loop", bucks); }
void Slot65_JackpotPopup::SetOutloAnimation(int64_t bucks) { SetAnimation(_outro, "end", bucks); }

}  // namespace lumora
