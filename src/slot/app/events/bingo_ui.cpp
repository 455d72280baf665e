/*
 * Shows the bingo draws a player holds and a gauge towards the next one. UpdateBadge compares the
 * model with m_shownDraws, the count last presented, and so decides between moving the gauge,
 * playing a fill-up and showing the full state. After a fill-up, ShowNewDraw brings the shown
 * count up to date. The arrow toggle opens and closes the badge through the animator.
 */
#include "slot/app/events/bingo_ui.h"

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/core/popups/lm_popup_manager.h"
#include "platform/animation/animator.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/fill_tween.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace lumora {
namespace {

constexpr float kFillUpSeconds = 0.5f;

struct BannerLayout {
  float scale;
  float x;
};

// Screens not named here get the smallest banner. Only the iPhone X layout moves the content
// sideways, by 70.
BannerLayout LayoutFor(ScreenResolution resolution) {
  switch (resolution) {
    case ScreenResolution::RESOLUTION_16_9: return {.scale = 1, .x = 0};
    case ScreenResolution::RESOLUTION_IPHONEX: return {.scale = 1, .x = 70};
    case ScreenResolution::RESOLUTION_16_10: return {.scale = 0.85f, .x = 0};
    default: return {.scale = 0.7f, .x = 0};
  }
}

}  // namespace

LUMORA_COMPONENT(BingoUI);

void BingoUI::Bind(Binder& b) {
  EventBadge::Bind(b);
  b.Field("drawsText", m_drawsText);
  b.Field("playNowButton", m_playNowButton);
  b.Field("gauge", m_gauge);
  b.Field("animator", m_animator);
  b.Field("arrowToggle", m_arrowToggle);
  b.Field("newMarker", m_newMarker);
  b.Field("banner", m_banner);
  b.Field("maxText", m_maxText);
  b.Field("content", m_content);
  b.Field("delayTimeAllComplete", delayTimeAllComplete);
}

void BingoUI::OnCreate() {
  // Set before the subscription, so this first value does not reach the animator from here;
  // OnStart sends it.
  m_arrowToggle->SetOn(true);
  m_arrowToggle->onValueChanged.Subscribe(this,
                                          [this](bool on) { m_animator->SetBool("isOpen", on); });
  m_playNowButton->onClick.Subscribe(this, &BingoUI::OnPlayNow);
  m_newMarker->SetActive(false);
  SetNodeActive(false);
}

void BingoUI::OnStart() {
  m_animator->SetBool("isOpen", true);
  EventBadge::OnStart();
}

void BingoUI::OnPlayNow() {
  m_newMarker->SetActive(false);
  Lumora::Instance().Popup->OpenBingo(BingoViewType::Stage);
}

void BingoUI::UpdateBadge() {
  const BingoModel& bingo = Model().Bingo;
  if (!bingo.isEnable) StartRoutine(CloseAfter(delayTimeAllComplete));
  // The first update takes over the count as it is, so draws collected earlier play no fill-up.
  if (!m_shownDraws) m_shownDraws = bingo.leftdraws;

  if (m_shownDraws == MAX_BINGO_COUNT) {
    ShowFull();
    // The shown count is full but the model may have dropped since, for example from 15 to 14.
    // Then the code below takes the full look away again.
    if (bingo.leftdraws == MAX_BINGO_COUNT) return;
  }
  m_maxPopupShown = false;
  m_maxText->SetActive(false);

  if (bingo.leftdraws > *m_shownDraws) {
    KillTweens(m_gauge);
    // With 3 shown and 4 in the model, the gauge first runs to its end in 0.5 s. The shown count
    // stays 3 until ShowNewDraw.
    FillTo(*m_gauge, 1, kFillUpSeconds).OnComplete({this, &BingoUI::ShowNewDraw});
    return;
  }
  // The gauge moves only while the count is unchanged. If draws were used, just the number is
  // rewritten.
  if (bingo.leftdraws == *m_shownDraws) MoveGauge(*m_gauge, bingo.gauge);
  m_shownDraws = bingo.leftdraws;
  WriteDraws();
}

void BingoUI::ShowFull() {
  m_gauge->SetFillAmount(1);
  WriteDraws();
  m_maxText->SetActive(true);
  // The popup opens once per fill-up, and UpdateBadge arms it again when the count is below 15.
  // The badge itself is refreshed every time.
  if (std::exchange(m_maxPopupShown, true)) return;
  Lumora::Instance().Popup->OpenBingo(BingoViewType::MaximumPop);
  m_newMarker->SetActive(false);
}

void BingoUI::ShowNewDraw() {
  // Read again, because the model may have changed while the gauge was filling.
  const BingoModel& bingo = Model().Bingo;
  m_shownDraws = bingo.leftdraws;
  // At 15 there is no next draw to collect, so the gauge stays full.
  if (bingo.leftdraws != MAX_BINGO_COUNT) {
    m_gauge->SetFillAmount(0);
    MoveGauge(*m_gauge, bingo.gauge);
  }
  WriteDraws();
  m_newMarker->SetActive(true);
}

void BingoUI::WriteDraws() { m_drawsText->SetText(std::to_string(Model().Bingo.leftdraws)); }

Routine BingoUI::CloseAfter(float seconds) {
  co_await Seconds(seconds);
  Close();
}

void BingoUI::UpdateResolution(ScreenResolution resolution, float ratio) {
  m_animator->SetFloat("resolution", ratio);
  const BannerLayout layout = LayoutFor(resolution);
  m_banner->SetLocalScale(layout.scale);
  // Only x depends on the screen; y keeps the value from the layout.
  m_content->SetAnchoredPosition({layout.x, m_content->AnchoredPosition().y});
}

}  // namespace lumora
