#pragma once

#include "slot/kit/popups/game_popup.h"

namespace lumora {

class Text;

// Announces a feature. The start form waits for its button; the extra form, which tells of spins
// that are added, has none. Every field is optional.
class AnnouncementPopup : public GamePopup {
 public:
  void Bind(Binder& b) override;

  void Init(float autoCloseDelay, CloseCallback onCloseCallback = {}) override;
  // The counts stay as the template has them.
  void Init(bool isExtra, float autoCloseDelay, CloseCallback onCloseCallback = {});
  // Writes `spins` into the count of the form that is shown, and shows the art of that count.
  void Init(bool isExtra, int spins, float autoCloseDelay, CloseCallback onCloseCallback = {});
  // As a run's popup: writes the spins into the count, unless `keepsCounts`.
  void OpenForRun(const RunPopupFacts& facts) override {
    if (keepsCounts) return Init(facts.IsExtra(), facts.closeAfter);
    Init(facts.IsExtra(), facts.spins, facts.closeAfter);
  }

 protected:
  // For the many popups whose extra form is left to its timer.
  SpaceAction CloseUnlessExtra() const {
    return m_IsExtra ? SpaceAction::None : SpaceAction::Close;
  }

  Ref<Node> m_Free;
  Ref<Text> m_FreeCount;
  Ref<Node> m_FreeExtra;
  Ref<Text> m_FreeExtraCount;
  Ref<Node> m_StartButton;
  bool m_IsExtra = false;
  bool keepsCounts = false;  // The counts stay as the template has them, also for a run.
};

}  // namespace lumora
