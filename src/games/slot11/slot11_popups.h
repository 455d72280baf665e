#pragma once

#include "platform/templates/binder.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/canvas_group.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

// The popups' panels fade in over their opening's second second, after the "fx" has begun.
inline void Slot11_FadeInPanel(Node& panel) {
  CanvasGroup& group = panel.GetOrAdd<CanvasGroup>();
  KillTweens(group);
  group.SetAlpha(0);
  FadeTo(group, 1, 1).Delay(1);
}

// The moon of the free-spin popups grows from nothing over the opening's first half second.
inline void Slot11_GrowMoon(const Ref<Node>& moon) {
  if (!moon) return;
  KillTweens(*moon);
  moon->SetLocalScale({0, 0, 1});
  ScaleTo(moon, 1.0f, 0.5f).Ease(Ease::OutBack);
}

// The moon grows in over 0.5 s and the panel fades in from 1 s to 2 s; until then nothing closes
// it. The extra form is left to its timer: its start button stays in view, never to be pressed.
class Slot11_FreespinsPopup final : public AnnouncementPopup {
 public:
  using AnnouncementPopup::Init;
  void Init(bool isExtra, int spins, float autoCloseDelay, CloseCallback onCloseCallback = {}) {
    AnnouncementPopup::Init(isExtra, spins, autoCloseDelay, std::move(onCloseCallback));
    if (isExtra && m_StartButton) {
      SetButtonUsable(m_StartButton, false);
      m_StartButton->SetActive(true);
    }
  }
  void OpenForRun(const RunPopupFacts& facts) override {
    if (!facts.writesCount) return AnnouncementPopup::OpenForRun(facts);
    Init(facts.IsExtra(), facts.spins, facts.closeAfter);
  }

 private:
  Style GetStyle() const override {
    return {
        .intro = m_IsExtra ? "" : "fx", .loop = "", .lockedFor = 2, .onSpace = CloseUnlessExtra()};
  }
  void Bind(Binder& b) override {
    AnnouncementPopup::Bind(b);
    b.Field("m_Moon", m_Moon);
  }
  Routine Opening() override {
    Slot11_GrowMoon(m_Moon);
    Slot11_FadeInPanel(*(m_IsExtra ? m_FreeExtra : m_Free));
    return AnnouncementPopup::Opening();
  }

  Ref<Node> m_Moon;
};

class Slot11_FreespinsResultPopup final : public ResultPopup {
  Style GetStyle() const override {
    return {.intro = "fx",
            .loop = "",
            .lockedFor = 2,
            .amount = Amount::Written,
            .onSpace = SpaceAction::Share};
  }
  void Bind(Binder& b) override {
    ResultPopup::Bind(b);
    b.Field("m_Moon", m_Moon);
  }
  Routine Opening() override {
    Slot11_GrowMoon(m_Moon);
    Slot11_FadeInPanel(*m_Cong);
    return ResultPopup::Opening();
  }

  Ref<Node> m_Moon;
};

// Shows the won tier's background, and counts to the jackpot; its counter goes back to 0 as it
// closes.
class Slot11_JackpotPopup final : public JackpotWinPopup {
 public:
  using JackpotWinPopup::Init;
  void Init(int type, Coins coins, float autoCloseDelay, CloseCallback onCloseCallback = {}) {
    JackpotWinPopup::Init(coins, autoCloseDelay, std::move(onCloseCallback));
    ShowTier(type);
  }
  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override {
    Init(/*MINOR*/ 3, 0, autoCloseDelay, std::move(onCloseCallback));
  }

 private:
  Style GetStyle() const override {
    return {.intro = "fx", .loop = "", .lockedFor = 2, .onSpace = SpaceAction::Share};
  }
  // The win and the tier's title.
  Routine Opening() override {
    Slot11_FadeInPanel(*m_Cong);
    for (const Ref<Node>& title : m_Titles) Slot11_FadeInPanel(*title);
    return JackpotWinPopup::Opening();
  }
  void OnClosing() override {
    if (m_CoinsText) m_CoinsText->SetNumber(0, /*animation=*/true);
  }
};

}  // namespace lumora
