/*
 * Runs the popups of one slot game: a pick among four cats, a notice of added spins, a run's
 * result, and wins that can be shared as links. Each Init hands the close delay and callback to
 * its base before it fills in texts and starts movement; a popup whose glow turns stops it in
 * Close, after the base has closed. The cat pick is two routines joined by a click: FadeIn plays
 * the intro and offers the cats, a tap or Space takes one, and FadeOut reveals all four and
 * closes.
 */
#include "games/slot48/slot48_popups.h"

#include <fmt/format.h>

#include "framework/text/string_util.h"
#include "platform/animation/skeleton.h"
#include "platform/scene/random.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"
#include "slot/kit/popups/link_share.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {
namespace {

constexpr float kGlowTurnSeconds = 4;

// One turn backwards about z every four seconds, without end.
void SpinGlowOf(const Ref<Node>& glow) {
  if (!glow) return;
  // The rotation is relative and endless, so a second Init without a Close between would otherwise
  // leave two turns adding up on one node.
  KillTweens(glow);
  RotateBy(glow, {0, 0, -360}, kGlowTurnSeconds).Ease(Ease::Linear).Loops(kForever);
}

// An endless tween does not finish by itself, so each popup that starts the glow calls this from
// its Close.
void StopGlowOf(const Ref<Node>& glow) {
  if (glow) KillTweens(glow);
}

// Back to its first pose, and hidden.
void ResetAndHide(const Ref<Skeleton>& skeleton) {
  if (!skeleton) return;
  skeleton->Reset();
  skeleton->GetNode().SetActive(false);
}

// 1234567 becomes "$1,234,567".
std::string DollarAmount(Coins coins) { return "$" + StringUtil::ToComma(coins); }

}  // namespace

// Slot48_LinkSharePopup has no entry here, as it serves only as the base of the win and jackpot
// popups.
LUMORA_COMPONENT(Slot48_FreespinChoicePopup);
LUMORA_COMPONENT(Slot48_FreespinExtraPopup);
LUMORA_COMPONENT(Slot48_FreespinResultPopup);
LUMORA_COMPONENT(Slot48_NoSpinPopup);
LUMORA_COMPONENT(Slot48_WinPopup);
LUMORA_COMPONENT(Slot48_JackpotPopup);
LUMORA_COMPONENT(Slot48_PaytablePopup);

// ---- The cat pick

void Slot48_FreespinChoicePopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("_txtFreespinCnt", _txtFreespinCnt);
  b.Field("_spnIntro", _spnIntro);
  b.Field("_spnPickACat", _spnPickACat);
  b.Field("_goMiddlePanel", _goMiddlePanel);
  b.Field("_BG", _BG);
  b.Field("_PickEndSfx", _PickEndSfx);
  b.Field("_spnArrCat", _spnArrCat);
  // FadeOut reads this list and _spnArrCat with the same index, so the template must give both in
  // the same order, cat 1 at entry 0.
  b.Field("_spnDimACat", _spnDimACat);
  b.Field("_btnArrCat", _btnArrCat);
  b.Handler("OnClickChoiceBtn", &Slot48_FreespinChoicePopup::OnClickChoiceBtn);
}

void Slot48_FreespinChoicePopup::OnCreate() {
  GamePopup::OnCreate();
  HideObject();
  m_OnClickSpaceKey = false;
}

// Runs at creation and again after each close, so a popup that opens again starts from first
// poses, with nothing of the last reveal on view.
void Slot48_FreespinChoicePopup::HideObject() {
  ResetAndHide(_spnIntro);
  ShowOf(_txtFreespinCnt, false);
  for (const Ref<Skeleton>& cat : _spnArrCat) ResetAndHide(cat);
  for (const Ref<Node>& decoy : _spnDimACat) ShowOf(decoy, false);
  ResetAndHide(_spnPickACat);
  ShowOf(_goMiddlePanel, false);
  ShowOf(_BG, false);
}

void Slot48_FreespinChoicePopup::Init(int freeCnt, int64_t magnification, float autoCloseDelay,
                                      Callback<> playFSBGM, Callback<float> onFadeOutCallback,
                                      CloseCallback onCloseCallback) {
  Init(freeCnt, magnification, autoCloseDelay, std::move(playFSBGM), {},
       std::move(onFadeOutCallback), std::move(onCloseCallback));
}

void Slot48_FreespinChoicePopup::Init(int freeCnt, int64_t magnification, float autoCloseDelay,
                                      Callback<> playFSBGM, Callback<int> onChoiceCallback,
                                      Callback<float> onFadeOutCallback,
                                      CloseCallback onCloseCallback) {
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  m_OnClickSpaceKey = false;
  _onChoiceCallback = std::move(onChoiceCallback);
  _onFadeOutCallback = std::move(onFadeOutCallback);
  _magnification = magnification;
  // Clears what an earlier opening left behind. The new offer is made by FadeIn, once the intro is
  // over.
  m_revealed.fill("");
  m_pick.Withdraw();
  SetText(freeCnt);
  StartRoutine(FadeIn(std::move(playFSBGM)), "FadeIn");
}

void Slot48_FreespinChoicePopup::SetText(int freeCnt) {
  if (_txtFreespinCnt) _txtFreespinCnt->SetText(std::to_string(freeCnt));
}

Routine Slot48_FreespinChoicePopup::FadeIn(Callback<> playFSBGM) {
  SetButtons(false);
  if (_spnIntro) {
    _spnIntro->Reset();
    _spnIntro->GetNode().SetActive(true);
    _spnIntro->Play("win");
    // An intro of 2 s holds the cats back for 2.1 s. Without an intro skeleton they appear at
    // once.
    co_await Seconds(_spnIntro->LengthOf("win") + kAfterIntroSeconds);
  }
  // Called after the intro and not at opening, so whatever the caller starts here does not run
  // over it.
  playFSBGM();
  ShowOf(_spnIntro, false);
  ShowOf(_txtFreespinCnt, true);
  for (const Ref<Skeleton>& cat : _spnArrCat) {
    if (!cat) continue;
    cat->GetNode().SetActive(true);
    cat->Loop("up");
  }
  if (_spnPickACat) {
    _spnPickACat->GetNode().SetActive(true);
    _spnPickACat->Loop("win");
  }
  ShowOf(_goMiddlePanel, true);
  ShowOf(_BG, true);
  // The offer stands before the buttons go on, so the first tap already finds something to take.
  m_pick.Offer(kCats);
  SetButtons(true);
}

// Taps and the Space key are locked and unlocked together, so neither can pick during the intro or
// the reveal.
void Slot48_FreespinChoicePopup::SetButtons(bool on) {
  for (const Ref<Button>& button : _btnArrCat) {
    if (button) button->SetInteractable(on);
  }
  m_OnClickSpaceKey = on;
}

// Space picks any of the four, as a tap would.
void Slot48_FreespinChoicePopup::onSpaceInput() {
  // Range leaves out its upper bound, so this draws 1 to 4.
  if (m_OnClickSpaceKey) OnClickChoiceBtn(Random::Range(1, kCats + 1));
}

void Slot48_FreespinChoicePopup::OnClickChoiceBtn(int freeKind) {
  // Buttons count cats from 1 and the pick from 0: button 3 takes cat 2. When the take is refused,
  // neither the sound nor a reveal starts.
  if (!m_pick.Take(freeKind - 1)) return;
  SetButtons(false);
  PlaySFX(_PickEndSfx);
  StartRoutine(FadeOut(freeKind), "FadeOut");
}

Ref<Skeleton> Slot48_FreespinChoicePopup::CatAt(int cat) const {
  // Only the upper end is checked, so callers pass 0 or more. A list shorter than four gives null
  // for the cats it lacks.
  return cat < std::ssize(_spnArrCat) ? _spnArrCat[cat] : nullptr;
}

void Slot48_FreespinChoicePopup::RequestChoiceResult(int freeKind) { _onChoiceCallback(freeKind); }

// The chosen cat shows the magnification, then the others their decoys.
Routine Slot48_FreespinChoicePopup::FadeOut(int freeKind) {
  const int chosen = freeKind - 1;
  // The magnification selects the animation by name: 10 plays "win10". The name is stored even
  // when the cat has no skeleton, so `revealed` still reports it.
  m_revealed[chosen] = fmt::format("win{}", _magnification);
  if (const Ref<Skeleton> cat = CatAt(chosen)) {
    cat->Play(m_revealed[chosen]);
    // The decoys wait until the chosen cat has played to its end.
    co_await Seconds(cat->LengthOf(m_revealed[chosen]));
  }
  for (const int other : m_pick.PassedOver()) {
    // Each decoy is drawn on its own, from "2x" to "5x", so two of them may match each other or
    // the real magnification.
    m_revealed[other] = fmt::format("{}x", Random::Range(kLowestDecoy, kHighestDecoy + 1));
    if (const Ref<Node> decoy = other < std::ssize(_spnDimACat) ? _spnDimACat[other] : nullptr) {
      decoy->SetActive(true);
      // The search includes inactive children, since the skeleton may itself be switched off
      // inside the decoy; it is switched on before it plays.
      if (const Ref<Skeleton> skeleton = decoy->GetInChildren<Skeleton>(Inactive::Include)) {
        skeleton->GetNode().SetActive(true);
        skeleton->Play(m_revealed[other]);
      }
    }
    // The decoy takes the place of the cat, which would otherwise go on looping beside it.
    ShowOf(CatAt(other), false);
  }
  co_await Seconds(kRevealedSeconds);
  // The caller learns the length of the fade as it begins, and the popup stays open for that same
  // half second, so both end together.
  _onFadeOutCallback(kFadeOutSeconds);
  co_await Seconds(kFadeOutSeconds);
  Close();
}

void Slot48_FreespinChoicePopup::Close() {
  // The offer goes first, so that no cat is still on offer while the base closes. The parts are
  // hidden last, after the base has finished.
  m_pick.Withdraw();
  GamePopup::Close();
  HideObject();
}

// ---- Spins added, the run's result and no win

void Slot48_FreespinExtraPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("_tfBright", _tfBright);
}

void Slot48_FreespinExtraPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  SpinGlowOf(_tfBright);
}

void Slot48_FreespinExtraPopup::Close() {
  GamePopup::Close();
  StopGlowOf(_tfBright);
}

void Slot48_FreespinResultPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  // The amount text and the share button are fields of the base class, which does the writing and
  // sharing; this only ties them to the names in this game's template.
  b.Field("_txtWinAmount", m_AmountText);
  b.Field("m_shareButton", m_Share);
  b.Field("_tfBright", _tfBright);
}

void Slot48_FreespinResultPopup::Init(Coins winCoin, Coins totalBet, float autoCloseDelay,
                                      CloseCallback onCloseCallback) {
  ResultPopup::Init(winCoin, totalBet, autoCloseDelay, std::move(onCloseCallback));
  SpinGlowOf(_tfBright);
}

void Slot48_FreespinResultPopup::Close() {
  ResultPopup::Close();
  StopGlowOf(_tfBright);
}

// ---- Shares as links

void Slot48_LinkSharePopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("_txtWinAmount", _txtWinAmount);
  b.Field("_btnClose", _btnClose);
  b.Field("_btnShare", _btnShare);
  b.Field("_tfBright", _tfBright);
  b.Field("shareLink", shareLink);
  b.Field("shareImage", shareImage);
  b.Handler("CloseWithShare", &Slot48_LinkSharePopup::CloseWithShare);
}

void Slot48_LinkSharePopup::SetButtons(bool on) {
  for (const Ref<Button>& button : {_btnClose, _btnShare}) {
    if (button) button->SetInteractable(on);
  }
}

void Slot48_LinkSharePopup::SetAmount(Coins winCoin) {
  if (_txtWinAmount) _txtWinAmount->SetText(DollarAmount(winCoin));
}

void Slot48_LinkSharePopup::SpinGlow() { SpinGlowOf(_tfBright); }

void Slot48_LinkSharePopup::CloseWithShare() {
  // Locked first, so a second tap cannot start another share while one is under way. They are not
  // unlocked here, because the share ends by closing the popup; the next Init unlocks them.
  SetButtons(false);
  ShareLinkAndClose(*this, m_sharing,
                    {.link = shareLink,
                     .image = shareImage,
                     .title = kShareTitle,
                     .description = kShareDescription});
}

void Slot48_LinkSharePopup::Close() {
  GamePopup::Close();
  StopGlowOf(_tfBright);
}

void Slot48_WinPopup::Bind(Binder& b) {
  Slot48_LinkSharePopup::Bind(b);
  b.Field("_txtLineBet", _txtLineBet);
  b.Field("_objArrWinText", _objArrWinText);
}

void Slot48_WinPopup::Init(Coins winCoin, Coins lineBet, int winType, float autoCloseDelay,
                           CloseCallback onCloseCallback) {
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  // The buttons come on only when the banner, the texts and the glow are in place.
  SetButtons(false);
  SetWinType(winType);
  SetText(winCoin, lineBet);
  SpinGlow();
  SetButtons(true);
}

// Banner i shows for win type i alone, so the plainest type shows none.
void Slot48_WinPopup::SetWinType(int winType) {
  // Type 1 shows banner 1 and hides the others; a type outside the list hides them all.
  for (int i = 0; i < std::ssize(_objArrWinText); ++i) ShowOf(_objArrWinText[i], i == winType);
}

void Slot48_WinPopup::SetText(Coins winCoin, Coins lineBet) {
  SetAmount(winCoin);
  if (_txtLineBet) _txtLineBet->SetText(LineBetsText(winCoin, lineBet));
}

// This popup has no Bind of its own, so its amount, buttons, glow and share fields are those that
// Slot48_LinkSharePopup binds.
void Slot48_JackpotPopup::Init(Coins winCoin, float autoCloseDelay, CloseCallback onCloseCallback) {
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  SetButtons(false);
  SetText(winCoin);
  SpinGlow();
  SetButtons(true);
}

}  // namespace lumora
