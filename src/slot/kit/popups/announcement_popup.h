#pragma once

#include "slot/kit/popups/game_popup.h"

namespace lumora {

class Text;

// Announces a feature. The start form waits for its button; the extra form, which tells of spins
// that are added, has none, and shows the start's content where the template gives it no panel of
// its own (`m_FreeExtra` null). Every field is optional. A "Share" button closes it.
class AnnouncementPopup : public GamePopup {
 public:
  void Bind(Binder& b) override;

  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  // The counts stay as the template has them.
  void Init(bool isExtra, float autoCloseDelay, CloseCallback onCloseCallback = {});
  // Writes `spins` into the count of the form that is shown, by the style's `countFormat`, and
  // shows the art of that count.
  void Init(bool isExtra, int spins, float autoCloseDelay, CloseCallback onCloseCallback = {});
  // Writes the spins, unless the run's popup keeps its template's count.
  void OpenForRun(const RunPopupFacts& facts) override {
    if (facts.writesCount) {
      Init(facts.IsExtra(), facts.spins, facts.closeAfter);
    } else {
      Init(facts.IsExtra(), facts.closeAfter);
    }
  }

 protected:
  // For the many popups whose extra form is left to its timer.
  SpaceAction CloseUnlessExtra() const {
    return m_IsExtra ? SpaceAction::None : SpaceAction::Close;
  }
  // Neither form stays shown once the popup has gone; the next showing picks its own.
  void OnDeactivate() override;
  // For an opening in which the form that shows fades in alone, from nothing, while the rest of
  // the popup is there at once.
  void FadeInForm(float seconds, float delay);

  Ref<Node> m_Free;
  Ref<Text> m_FreeCount;
  Ref<Node> m_FreeExtra;
  Ref<Text> m_FreeExtraCount;
  Ref<Node> m_StartButton;
  bool m_IsExtra = false;
};

// An announcement without an intro whose buttons pop in, and whose loop starts, once its title has
// appeared (`m_TimeForAppear`, 1 s unless the template says); Space does nothing.
class ButtonsAfterTitlePopup : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;

 protected:
  Style GetStyle() const override;

 private:
  float m_TimeForAppear = 1;
};

}  // namespace lumora
