/*
 * Stages the openings and closings of game 49's popups for extra spins, jackpots and wins, and
 * registers its two other free-spin popups, whose styles sit in the header. An opening is a
 * coroutine that starts tweens and then waits, so movements overlap on one timeline. Init hands a
 * count its duration before the amount goes in, and Close sets that duration to 0 before the base
 * class closes the popup. Bound references are tested before use, so a popup that lacks one of
 * these parts still runs.
 */
#include "games/slot49/slot49_popups.h"

#include <tuple>

#include "framework/counting/animated_number_count.h"
#include "platform/animation/skeleton.h"
#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "slot/kit/popups/link_share.h"

namespace lumora {
namespace {

// The win title starts at 1.7 times its size and shrinks to 1 late in the opening.
constexpr float kTextRootFromScale = 1.7f;
// Where the two parts of the extra popup's title start, and where they settle.
constexpr float kTitleFromScale = 0.2f;
constexpr Vec3 kExtraFrom{-27, 213, 0};
constexpr Vec3 kExtraTo{-116, 234.85f, 0};
constexpr Vec3 kTenFrom{-27, 202.43f, 0};
constexpr Vec3 kTenTo{-116, 182, 0};
// Peak of the second part's extra bounce, reached after it has settled at scale 1.
constexpr float kTenBounceScale = 1.3f;
constexpr float kButtonsFadeIn = 0.2f;

}  // namespace

LUMORA_COMPONENT(Slot49_FreespinPopup);
LUMORA_COMPONENT(Slot49_FreespinExtraPopup);
LUMORA_COMPONENT(Slot49_FreespinResultPopup);
LUMORA_COMPONENT(Slot49_JackpotPopup);
LUMORA_COMPONENT(Slot49_WinPopup);

// ---- The extra spins

void Slot49_FreespinExtraPopup::Bind(Binder& b) {
  Slot49FramedPopup::Bind(b);
  b.Field("testBounceEase", testBounceEase);
  b.Field("testBounceEase2", testBounceEase2);
  b.Field("testBounceDuration", testBounceDuration);
  b.Field("testBounceDuration2", testBounceDuration2);
  b.Field("_tfExtra", _tfExtra);
  b.Field("_tfTen", _tfTen);
}

Routine Slot49_FreespinExtraPopup::Opening() {
  for (const auto& [part, from, to] :
       {std::tuple{_tfExtra, kExtraFrom, kExtraTo}, std::tuple{_tfTen, kTenFrom, kTenTo}}) {
    if (!part) continue;
    // A tween left from an earlier showing would fight the start scale and position set next.
    KillTweens(*part);
    part->SetLocalScale({kTitleFromScale, kTitleFromScale, 1});
    part->SetLocalPosition(from);
    ScaleTo(part, 1, testBounceDuration).Ease(testBounceEase);
    MoveTo(part, to, testBounceDuration);
  }
  // These two tweens queue behind the first by delay alone. With the defaults of 0.5 and 2, the
  // part grows until 0.5 s, swells to 1.3 by 1.5 s and is back at 1 by 2.5 s.
  if (_tfTen) {
    const float half = testBounceDuration2 / 2;
    ScaleTo(_tfTen, kTenBounceScale, half).Delay(testBounceDuration).Ease(testBounceEase);
    ScaleTo(_tfTen, 1, half).Delay(testBounceDuration + half).Ease(testBounceEase2);
  }
  // Awaited last, so the title moves while the popup fades in.
  co_await Slot49FramedPopup::Opening();
}

// The bounce can outlast a quick close, so both parts drop their tweens here.
void Slot49_FreespinExtraPopup::OnClosing() {
  if (_tfExtra) KillTweens(*_tfExtra);
  if (_tfTen) KillTweens(*_tfTen);
}

// ---- The jackpot

// Its buttons go by the total bet, as the free-spin result's do.
void Slot49_JackpotPopup::Init(Coins winCoin, Coins totalBet, float jackpotDuration,
                               float autoCloseDelay, Callback<> onSkipCallback,
                               CloseCallback onCloseCallback) {
  _onSkip = std::move(onSkipCallback);
  // Set ahead of the base Init, which receives the amount to show.
  if (m_CoinsText) m_CoinsText->duration = jackpotDuration;
  ResultPopup::Init(winCoin, totalBet, autoCloseDelay, std::move(onCloseCallback));
}

void Slot49_JackpotPopup::Close() {
  if (m_CoinsText) m_CoinsText->duration = 0;
  JackpotWinPopup::Close();
}

// ---- The win popup

void Slot49_WinPopup::Bind(Binder& b) {
  GamePopup::Bind(b);
  b.Field("testBigSize", testBigSize);
  b.Field("testBigDuration", testBigDuration);
  b.Field("testSamllStartTime", testSamllStartTime);
  b.Field("testSmallDuration", testSmallDuration);
  b.Field("testSamllEase", testSamllEase);
  b.Field("_tfbigWin", _tfbigWin);
  b.Field("_tfTextRoot", _tfTextRoot);
  b.Field("_txtWinAmount", _txtWinAmount);
  b.Field("_txtLineBet", _txtLineBet);
  b.Field("_btnClose", _btnClose);
  b.Field("_imgShareButton", _imgShareButton);
  b.Field("_spnShareButton", _spnShareButton);
  b.Field("_spnFrame", _spnFrame);
  b.Field("_shareLink", _shareLink);
  b.Field("_shareImage", _shareImage);
  b.Handler("Close", &Slot49_WinPopup::Close);
  b.Handler("CloseWithShare", &Slot49_WinPopup::CloseWithShare);
}

void Slot49_WinPopup::OnCreate() {
  GamePopup::OnCreate();
  if (_btnClose) _btnClose->onClick.Subscribe(this, &Slot49_WinPopup::Close);
}

void Slot49_WinPopup::Init(Coins winCoin, Coins lineBet, float winDuration, float autoCloseDelay,
                           CloseCallback onCloseCallback) {
  GamePopup::Init(autoCloseDelay, std::move(onCloseCallback));
  SetButtons(false);
  if (_txtWinAmount) {
    _txtWinAmount->duration = winDuration;
    // Puts 0 up without counting, so the animated call after it climbs from 0 even if the text
    // held an older amount.
    _txtWinAmount->SetNumber(0, false);
    _txtWinAmount->SetNumber(static_cast<int64_t>(winCoin), true);
  }
  if (_txtLineBet) _txtLineBet->SetText(LineBetsText(winCoin, lineBet));
}

void Slot49_WinPopup::SetButtons(bool on) {
  if (_btnClose) _btnClose->SetInteractable(on);
  if (_imgShareButton) _imgShareButton->SetEnabled(on);
}

// The title shrinks into place after a while, and the buttons fade in once it has.
Routine Slot49_WinPopup::Opening() {
  if (_tfTextRoot) _tfTextRoot->SetLocalScale({kTextRootFromScale, kTextRootFromScale, 1});
  const Ref<Image> closeImage = _btnClose ? _btnClose->GetNode().Get<Image>() : nullptr;
  if (closeImage) closeImage->SetAlpha(0);
  if (_spnShareButton) _spnShareButton->SetAlpha(0);
  if (_spnFrame) {
    _spnFrame->SetAlpha(0);
    _spnFrame->GetNode().SetActive(true);
  }
  // This pulse has no end of its own; it runs until StopMotion kills it.
  if (_tfbigWin) {
    ScaleTo(_tfbigWin, testBigSize, testBigDuration).Loops(kForever, LoopStyle::Yoyo);
  }
  Unlock();
  co_await Seconds(GetStyle().fadeIn);
  if (_spnFrame) {
    FadeTo(*_spnFrame, 1, 0.1f);
    co_await Seconds(0.1f);
    _spnFrame->Loop("loop");
  }
  // The start time is measured from the opening, so the waits already spent come off: 3 - 0.3 -
  // 0.1 leaves 2.6 s. A start time of 0.4 s or less shrinks the title without a further wait.
  const float shrinkAt = testSamllStartTime - GetStyle().fadeIn - 0.1f;
  if (shrinkAt > 0) co_await Seconds(shrinkAt);
  if (_tfTextRoot) ScaleTo(_tfTextRoot, 1, testSmallDuration).Ease(testSamllEase);
  co_await Seconds(testSmallDuration);
  if (closeImage) FadeTo(*closeImage, 1, kButtonsFadeIn);
  if (_spnShareButton) FadeTo(*_spnShareButton, 1, kButtonsFadeIn);
  co_await Seconds(kButtonsFadeIn);
  // With the defaults this comes about 4.2 s in: shrinking from 3 to 4 s, then the 0.2 s fade.
  SetButtons(true);
}

void Slot49_WinPopup::StopMotion() {
  if (_txtWinAmount) _txtWinAmount->duration = 0;
  if (_tfbigWin) KillTweens(*_tfbigWin);
  if (_spnShareButton) KillTweens(*_spnShareButton);
}

void Slot49_WinPopup::Close() {
  // Buttons go dead first, so a second press cannot land during the close.
  SetButtons(false);
  StopMotion();
  if (_spnFrame) {
    _spnFrame->GetNode().SetActive(false);
    _spnFrame->ClearTracks();
  }
  GamePopup::Close();
}

void Slot49_WinPopup::CloseWithShare() {
  SetButtons(false);
  // Only the count is cut short here; the title keeps pulsing until Close runs.
  if (_txtWinAmount) _txtWinAmount->duration = 0;
  ShareLinkAndClose(*this, m_sharing,
                    {.link = _shareLink,
                     .image = _shareImage,
                     .title = kShareTitle,
                     .description = kShareDescription});
}

}  // namespace lumora
