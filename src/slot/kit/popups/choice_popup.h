#pragma once

#include "platform/ui/button.h"
#include "slot/kit/popups/game_popup.h"

namespace lumora {

// Lets the player pick a number. Each button binds "OnChoice" with its own.
class ChoicePopup : public GamePopup {
 public:
  void Bind(Binder& b) override;

  using GamePopup::Init;
  // However the popup closes, `onChoice` then gets the number: the default, if none was picked.
  void Init(int defaultChoice, Callback<int> onChoice, float autoCloseDelay);
  virtual void OnChoice(int choice);

 protected:
  std::vector<Ref<Node>> m_Buttons;
  int m_Choice = 0;
};

// Lets the player pick a number, shows the pick for a while, hands it on, and stays open until the
// game has the server's answer to it (`ReceiveChoiceResult`). A close before a pick, the timer's
// too, picks the default, and the popup stays open; Space picks one of 1 to `choices` at random.
// From the pick on no button can be tapped, however long the answer takes; the picked one keeps its
// light while the others dim. Button N binds "OnChoice" with N.
class AnsweredChoicePopup : public GamePopup {
 public:
  struct Pick {
    int choices = 3;
    float shownFor = 0;  // From the pick until it is handed on.
  };

  void Bind(Binder& b) override;

  using GamePopup::Init;
  void Init(int defaultChoice, Callback<int> onChoice, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  // Once a showing; a second pick, by button, key or close, is ignored.
  void OnChoice(int choice);
  void ReceiveChoiceResult();
  void Close() override;
  void onSpaceInput() override;

  bool HasPicked() const { return m_picked; }
  // The pick has been handed on, and the popup waits for the answer.
  bool HasHandedOn() const { return m_picked && !m_onChoice; }

 protected:
  virtual Pick GetPick() const { return {}; }
  // Never again once a pick is made.
  void SetButtonsUsable(bool usable) override;
  // The game's display of a pick, as it begins.
  virtual void ShowPick(int /*choice*/) {}

  std::vector<Ref<Node>> m_Buttons;
  int m_Choice = 0;  // The default.

 private:
  Routine HandOn(int choice);

  // Keeps the picked button lit though it cannot be tapped, until the next showing.
  void KeepLit(int choice);

  Callback<int> m_onChoice;
  bool m_picked = false;
  std::vector<Ref<Button>> m_keptLit;
};

}  // namespace lumora
