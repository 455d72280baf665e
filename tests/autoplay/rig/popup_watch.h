#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/node.h"

namespace lumora::autoplay {

// One time that a popup was open.
struct Showing {
  enum class Role {
    Game,  // A game's own, or one of the common win popups: those that a round lists.
    Alert,
    Application,
  };

  bool HasShown(uint64_t amount) const;

  Ref<Component> popup;
  std::string name;  // Its class.
  Role role = Role::Game;
  bool isOpen = true;
  double openedAt = 0;
  double changedAt = 0;            // When its texts last changed, or it last held its amount back.
  std::vector<std::string> texts;  // At the last look.
  std::set<std::string> steadyTexts;  // Those that stood long enough to be read.
};

// The spinner turns, or the queue of the server's popups has more to show.
bool IsPopupComing();

// Keeps an eye on both stacks of popups. The spinner is no popup here.
class PopupWatch : public Object {
 public:
  // After every frame.
  void Update(double now);
  // The client has been killed.
  void Forget();
  // Drops the popups that have closed from the front of the history, which moves the positions in
  // it. For a long run that reads none of them.
  void ForgetClosed();

  // In the order of opening. Entries stay in place, but for `ForgetClosed`.
  const std::deque<Showing>& History() const { return m_history; }
  // The last in that list which is open, with the application's popups above a game's; or null.
  const Showing* Top() const;

 private:
  void Listen();
  void OnOpened(Component& popup, Showing::Role role);
  void OnClosed(const Component& popup);
  void Look(Showing& showing);

  std::deque<Showing> m_history;
  std::vector<Showing*> m_open;
  Ref<Component> m_applicationStack;
  Ref<Component> m_gameStack;
  double m_now = 0;
  double m_nextLook = 0;
};

}  // namespace lumora::autoplay
