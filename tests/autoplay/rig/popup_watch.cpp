/*
 * Follows popups from opening to closing and keeps what each one said, so that a test can ask
 * later whether an amount was shown. Events from the application's and the game's stacks add
 * entries to `m_history`, and `m_open` points at those still open, so entries must not move in
 * memory meanwhile. `Update` ties it together after each frame: it subscribes once the stacks
 * exist, lets go of popups that have vanished, and at intervals reads the texts of the rest.
 */
#include "tests/autoplay/rig/popup_watch.h"

#include <algorithm>

#include "app/core/lumora.h"
#include "app/core/popups/lm_popup_manager.h"
#include "framework/popups/popup_manager.h"
#include "slot/kit/popups/result_popup.h"
#include "tests/autoplay/rig/eyes.h"

namespace lumora::autoplay {
namespace {

constexpr double kLookInterval = 0.1;

// The three win popups come through the application's stack, yet count as the game's. A type not
// listed here counts as the application's.
Showing::Role RoleOf(PopupType type) {
  switch (type) {
    case PopupType::SlotWinDefault:
    case PopupType::SlotJackpotDefault:
    case PopupType::SlotCoinDefault: return Showing::Role::Game;
    case PopupType::Alert: return Showing::Role::Alert;
    default: return Showing::Role::Application;
  }
}

}  // namespace

// An amount that a count passed through between two looks is in neither list, nor is one seen at a
// single look that a later look replaced.
bool Showing::HasShown(uint64_t amount) const {
  const auto shows = [amount](const std::string& text) { return ShowsAmount(text, amount); };
  return std::ranges::any_of(steadyTexts, shows) || std::ranges::any_of(texts, shows);
}

bool IsPopupComing() {
  const Ref<LMPopupManager> stack = Lumora::Instance().Popup;
  if (!stack) return false;
  const Ref<CustomPopup> spinner = stack->GetPopup(PopupType::Loading);
  return stack->IsQueueRunning || (spinner && spinner->IsOpen());
}

void PopupWatch::Update(double now) {
  m_now = now;
  Listen();
  // A popup may also be destroyed without being closed.
  for (Showing* showing : m_open) showing->isOpen = static_cast<bool>(showing->popup);
  std::erase_if(m_open, [](const Showing* showing) { return !showing->isOpen; });

  if (now < m_nextLook) return;
  m_nextLook = now + kLookInterval;
  for (Showing* showing : m_open) Look(*showing);
}

void PopupWatch::Forget() {
  for (Showing* showing : std::exchange(m_open, {})) showing->isOpen = false;
}

// Stops at the first open popup, even with closed ones behind it, for `m_open` still points at it.
// Taking entries off a deque's front leaves the others where they are.
void PopupWatch::ForgetClosed() {
  while (!m_history.empty() && !m_history.front().isOpen) m_history.pop_front();
}

const Showing* PopupWatch::Top() const {
  // With a `CustomPopup` opened first and a game's popup after it, the former is still on top.
  for (auto showing = m_open.rbegin(); showing != m_open.rend(); ++showing) {
    if ((*showing)->popup.As<CustomPopup>()) return *showing;
  }
  return m_open.empty() ? nullptr : m_open.back();
}

void PopupWatch::Listen() {
  if (m_applicationStack && m_gameStack) return;
  const Ref<Lumora> root = Lumora::TryInstance();
  if (!root || !root->Popup) return;

  if (!m_applicationStack) {
    m_applicationStack = root->Popup;
    root->Popup->OnPopupEvent.Subscribe(
        this, [this](CustomPopupManager::Event event, CustomPopup& popup) {
          const auto type = static_cast<PopupType>(popup.PopupType);
          if (type == PopupType::Loading) return;
          if (event == CustomPopupManager::Event::Added) OnOpened(popup, RoleOf(type));
          if (event == CustomPopupManager::Event::Remove) OnClosed(popup);
        });
  }
  if (!m_gameStack) {
    PopupManager& stack = PopupManager::Instance();
    m_gameStack = stack;
    stack.EventOpenPopup.Subscribe(this,
                                   [this](Popup& popup) { OnOpened(popup, Showing::Role::Game); });
    stack.EventClosePopup.Subscribe(this, [this](Popup& popup) { OnClosed(popup); });
  }
}

void PopupWatch::OnOpened(Component& popup, Showing::Role role) {
  // A popup opened again without a closing event ends its earlier showing here, so that `m_open`
  // holds it once.
  OnClosed(popup);
  m_open.push_back(&m_history.emplace_back(Showing{.popup = popup,
                                                   .name = ClassOf(popup),
                                                   .role = role,
                                                   .openedAt = m_now,
                                                   .changedAt = m_now}));
}

void PopupWatch::OnClosed(const Component& popup) {
  for (Showing* showing : m_open) showing->isOpen = showing->popup.Get() != &popup;
  std::erase_if(m_open, [](const Showing* showing) { return !showing->isOpen; });
}

void PopupWatch::Look(Showing& showing) {
  // A result whose amount has yet to show, or still counts, is not done saying what it won,
  // however still its other texts stand.
  if (const Ref<ResultPopup> result = showing.popup.As<ResultPopup>();
      result && result->IsAmountPending()) {
    showing.changedAt = m_now;
  }
  std::vector<std::string> texts;
  for (Writing& writing : WritingsBelow(showing.popup->GetNode()))
    texts.push_back(std::move(writing.text));
  // One that is fading out keeps its last words.
  if (texts.empty()) return;

  for (const std::string& text : texts) {
    // Compared with the previous look before that is replaced below: of "5", "8", "8" at three
    // looks, only "8" becomes steady.
    if (std::ranges::count(showing.texts, text) > 0) showing.steadyTexts.insert(text);
  }
  if (texts != showing.texts) showing.changedAt = m_now;
  showing.texts = std::move(texts);
}

}  // namespace lumora::autoplay
