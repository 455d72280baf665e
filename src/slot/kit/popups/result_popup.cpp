/*
 * Fills in a popup that tells a win, offers its buttons, reveals the amount and carries a share
 * through to the close. The `Init` overloads end in `Show`, which writes the amount and offers the
 * buttons before `GamePopup::Init` starts the showing. `Opening` then sets up the fades and any
 * delayed reveal, and hands over to the base's opening. A share posts the win and waits for the
 * answer, which unlocks the popup and closes it.
 */
#include "slot/kit/popups/result_popup.h"

#include "app/net/user/user.h"
#include "framework/text/string_util.h"
#include "platform/routines/signal.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

std::string LineBetsText(Coins win, Coins lineBet) {
  // Whole line bets only: a win of 250 at a line bet of 100 gives "2". The test for 0 keeps the
  // division from failing.
  return StringUtil::ToComma(lineBet == 0 ? 0 : win / lineBet);
}

LUMORA_COMPONENT(ResultPopup);

void ResultPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("m_CoinsText", m_CoinsText);
  b.Field("m_AmountText", m_AmountText);
  b.Field("m_Share", m_Share);
  b.Field("m_Collect", m_Collect);
  b.Field("m_OK", m_OK);
  b.Field("m_Cong", m_Cong);
  b.Field("m_Comp", m_Comp);
  b.Handler("Share", &ResultPopup::Share);
  b.Handler("OnButtonShare", &ResultPopup::Share);
}

void ResultPopup::Init(float autoCloseDelay, CloseCallback onCloseCallback) {
  Init(0, 0, autoCloseDelay, std::move(onCloseCallback));
}

void ResultPopup::Init(Coins coins, Coins totalBet, float autoCloseDelay,
                       CloseCallback onCloseCallback) {
  Show(coins, {.win = coins, .totalBet = totalBet, .isGuest = User::Me().IsGuest()}, autoCloseDelay,
       std::move(onCloseCallback));
}

void ResultPopup::OpenForRun(const RunPopupFacts& facts) {
  if (GetStyle().buttons == ButtonRule::ByPopupType) {
    Init(facts.coins, ResultButtonsFor(facts.coins, facts.totalBet), facts.closeAfter);
  } else {
    Init(facts.coins, facts.totalBet, facts.closeAfter);
  }
}

void ResultPopup::Init(Coins coins, ResultButtons popupType, float autoCloseDelay,
                       CloseCallback onCloseCallback) {
  // No bet is passed, since the `ByPopupType` rule reads `popupType` alone.
  Show(coins,
       {.win = coins, .isGuest = User::Me().IsGuest(), .popupType = static_cast<int>(popupType)},
       autoCloseDelay, std::move(onCloseCallback));
}

void ResultPopup::Show(Coins coins, const WinShown& shown, float autoCloseDelay,
                       CloseCallback onClose) {
  // Set before the showing starts, because `Opening`, the delayed reveal and the post read it
  // later.
  m_coins = coins;
  if (m_Comp) ShowEither(coins == 0, m_Comp, m_Cong);
  WriteAmount(coins);
  OfferButtons(ButtonsFor(GetStyle().buttons, shown));
  GamePopup::Init(autoCloseDelay, std::move(onClose));
}

void ResultPopup::WriteAmount(Coins coins) {
  const Style style = GetStyle();
  if (style.amountAfter > 0) {
    HideAmount();
  } else if (style.countAfter > 0) {
    WriteNow(0, style);
  } else {
    WriteNow(coins, style);
  }
}

void ResultPopup::WriteNow(Coins coins, const Style& style) {
  Ref<Text> text = m_AmountText;
  if (m_AmountText) {
    m_AmountText->SetText(FormatAmount(coins, style.amountFormat));
  } else if (m_CoinsText) {
    if (!style.amountFormat.prefix.empty()) m_CoinsText->header = style.amountFormat.prefix;
    // Put at 0 without counting first, so that a counted amount rises from 0 and not from the
    // amount of the last showing.
    m_CoinsText->SetNumber(0, false);
    m_CoinsText->SetNumber(static_cast<int64_t>(coins), style.amount == Amount::Counted);
    text = m_CoinsText->text();
  }
  if (!text || style.fontSteps.empty()) return;
  // Read once, before a step has changed it: a later showing would otherwise take the size that
  // the last one set as its base.
  if (m_baseFontSize < 0) m_baseFontSize = text->FontSize();
  text->SetFontSize(FontSizeFor(coins, m_baseFontSize, style.fontSteps));
}

void ResultPopup::OfferButtons(const OfferedButtons& buttons) {
  OfferButton(m_Share, buttons.share);
  OfferButton(m_Collect, buttons.collect);
  OfferButton(m_OK, buttons.ok);
}

void ResultPopup::onSpaceInput() {
  if (GetStyle().onSpace == SpaceAction::Share) {
    Share();
  } else {
    GamePopup::onSpaceInput();
  }
}

void ResultPopup::HideAmount() {
  if (m_CoinsText) m_CoinsText->SetNumber(0, false);
  if (const Ref<Text> text = AmountText()) {
    text->SetText("");
    text->GetNode().SetActive(false);
  }
}

Routine ResultPopup::RevealAmountAfter(float seconds) {
  co_await Seconds(seconds);
  // Made active before it is written, since a counter written while hidden takes its amount at
  // once instead of counting.
  if (const Ref<Text> text = AmountText()) text->GetNode().SetActive(true);
  WriteNow(m_coins, GetStyle());
  m_amountHeld = false;
}

bool ResultPopup::IsAmountPending() const {
  return m_amountHeld || (m_CoinsText && m_CoinsText->inRunning());
}

Ref<Text> ResultPopup::AmountText() const {
  if (m_AmountText) return m_AmountText;
  return m_CoinsText ? m_CoinsText->text() : nullptr;
}

Routine ResultPopup::Opening() {
  const Style style = GetStyle();
  m_amountHeld = style.amountAfter > 0 || style.countAfter > 0;
  if (style.amountAfter > 0) StartRoutine(RevealAmountAfter(style.amountAfter));
  if (style.countAfter > 0) StartRoutine(RevealAmountAfter(style.countAfter));
  if (const Ref<Text> amount = AmountText();
      amount && (style.amountFadeIn > 0 || style.amountFadeInAfter > 0)) {
    Node& node = m_CoinsText && !m_AmountText ? m_CoinsText->GetNode() : amount->GetNode();
    CanvasGroup& group = node.GetOrAdd<CanvasGroup>();
    // A tween left from an earlier showing could go on changing the alpha, so it is stopped first.
    // With `amountFadeInAfter` at 1 and `amountFadeIn` at 0.5, the amount is unseen for 1 s and
    // full at 1.5 s.
    KillTweens(group);
    group.SetAlpha(0);
    FadeTo(group, 1, style.amountFadeIn).Delay(style.amountFadeInAfter);
  }
  // A popup with a view of its own for no win fades that view in its place.
  const Ref<Node>& shown = m_Comp && m_coins == 0 ? m_Comp : m_Cong;
  if (shown && (style.congFadeIn > 0 || style.congFadeInAfter > 0)) {
    CanvasGroup& cong = shown->GetOrAdd<CanvasGroup>();
    KillTweens(cong);
    cong.SetAlpha(0);
    FadeTo(cong, 1, style.congFadeIn).Delay(style.congFadeInAfter);
  }
  const ScaleIn drop = style.amountDropIn;
  if (const Ref<Text> amount = AmountText(); amount && drop.seconds > 0) {
    Node& node = amount->GetNode();
    CompleteTweens(node);
    // These scales replace the node's own: a drop from 3 to 1 ends at a local scale of 1, whatever
    // the template gave it.
    node.SetLocalScale({drop.from, drop.from, 1});
    ScaleTo(node, Vec3{drop.to, drop.to, 1}, drop.seconds).Ease(drop.ease);
    amount->SetAlpha(0);
    FadeTo(amount, 1, drop.seconds);
  }
  // Without a `co_await` this is a plain function: the steps above run as soon as it is called,
  // and the caller receives the base's routine.
  return GamePopup::Opening();
}

void ResultPopup::Share() {
  const Style style = GetStyle();
  const bool isOffered = IsOffered(m_Share);
  const bool shares = isOffered || (style.sharesWithoutItsButton && !User::Me().IsGuest());
  // The lock refuses the press whether it would share or close. Only a share whose button is
  // offered can pass it, so one allowed by `sharesWithoutItsButton` alone has to wait.
  if (IsLocked() && !(isOffered && style.sharesWhileLocked)) return;
  // A share asked for again while one is under way posts nothing more; where the popup took its
  // share button away as it posted, it closes as a popup without one does.
  if (m_sharing.IsRunning() && shares) return;
  PlayButtonSound();
  if (shares) {
    if (style.holdsWhileSharing) Lock();
    if (style.buttonsOffWhileSharing) SetButtonsUsable(false);
    ShareWin();
  } else {
    Close();
  }
}

void ResultPopup::ShareWin() {
  // Tested here too, since a derived popup can call this without going through `Share`.
  if (m_sharing.IsRunning()) return;
  // Posted before the wait begins, so that a post may stop the popup's other routines.
  const Signal shared;
  PostShare(shared);
  m_sharing = StartRoutine(CloseOnceShared(shared));
}

void ResultPopup::PostShare(Callback<bool> answered) {
  ShareFeed::Share(Feed(), m_coins, std::move(answered));
}

Routine ResultPopup::CloseOnceShared(Signal shared) {
  co_await shared;
  // Comes before the close, which a locked popup refuses; the lock may be the share's own or still
  // that of the opening.
  Unlock();
  if (!GetStyle().outroAfterShare) SkipOutro();
  CloseAfterShare();
}

LUMORA_COMPONENT(JackpotWinPopup);

void JackpotWinPopup::Bind(Binder& b) {
  ResultPopup::Bind(b);
  b.Field("m_Titles", m_Titles);
}

void JackpotWinPopup::Init(Coins coins, float autoCloseDelay, CloseCallback onCloseCallback) {
  // A win of 0 or more reaches a bet of 0, so the rules that compare the two let any player who is
  // not a guest share it.
  ResultPopup::Init(coins, /*totalBet=*/0, autoCloseDelay, std::move(onCloseCallback));
}

void JackpotWinPopup::ShowTier(int tier) { ShowOnly(m_Titles, tier); }

}  // namespace lumora
