/*
 * Turns taps on the page buttons into page moves and shows where the grid stands. The handlers do
 * not touch _currentPage; they ask Parent to move, and the number changes through SetCurrentPage.
 * Both setters end in UpdatePage, which redraws the number and decides which buttons respond.
 * Parent has to be set before a tap arrives.
 */
#include "lobby/normal/lobby_lounge_page_ui.h"

#include "framework/sound/sound_manager.h"
#include "lobby/normal/lobby_lounge_normal.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(LobbyLoungePageUI);

void LobbyLoungePageUI::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_pageText", _pageText);
  b.Field("_firstButton", _firstButton);
  b.Field("_prevButton", _prevButton);
  b.Field("_nextButton", _nextButton);
  b.Field("_lastButton", _lastButton);
  b.Field("_firstButtonWebgl", _firstButtonWebgl);
  b.Field("_prevButtonWebgl", _prevButtonWebgl);
  b.Field("_sfxNaviClick", _sfxNaviClick);
  b.Field("_sfxFirstButtonClick", _sfxFirstButtonClick);
}

void LobbyLoungePageUI::OnCreate() {
  // The two Webgl buttons start hidden, yet are wired below to the same handlers as their
  // counterparts.
  _firstButtonWebgl->SetNodeActive(false);
  _prevButtonWebgl->SetNodeActive(false);
  _firstButton->onClick.Subscribe(this, &LobbyLoungePageUI::FirstPage);
  _firstButtonWebgl->onClick.Subscribe(this, &LobbyLoungePageUI::FirstPage);
  _prevButton->onClick.Subscribe(this, &LobbyLoungePageUI::PrevPage);
  _prevButtonWebgl->onClick.Subscribe(this, &LobbyLoungePageUI::PrevPage);
  _nextButton->onClick.Subscribe(this, &LobbyLoungePageUI::NextPage);
  if (_lastButton) _lastButton->onClick.Subscribe(this, &LobbyLoungePageUI::LastPage);
}

void LobbyLoungePageUI::SetCurrentPage(int page) {
  _currentPage = page;
  UpdatePage();
}

void LobbyLoungePageUI::SetMaxPage(int page) {
  _maxPage = page;
  UpdatePage();
}

void LobbyLoungePageUI::FirstPage() {
  SoundManager::Instance().PlayFX(_sfxFirstButtonClick);
  Parent->MovePage(1, true);
}

void LobbyLoungePageUI::PrevPage() {
  SoundManager::Instance().PlayFX(_sfxNaviClick);
  // The page is not clamped here. UpdatePage keeps this button disabled on page 1, and the next
  // button on the last page.
  Parent->MovePage(_currentPage - 1, true);
}

void LobbyLoungePageUI::NextPage() {
  SoundManager::Instance().PlayFX(_sfxNaviClick);
  Parent->MovePage(_currentPage + 1, true);
}

void LobbyLoungePageUI::LastPage() { Parent->MovePage(_maxPage, true); }

void LobbyLoungePageUI::UpdatePage() {
  _pageText->SetText(std::to_string(_currentPage));
  for (const Ref<Button>& back : {_firstButton, _firstButtonWebgl, _prevButton, _prevButtonWebgl}) {
    // On page 1 of 3 the back buttons are off, and on page 3 of 3 the forward ones. With a single
    // page they are all off.
    back->SetInteractable(_maxPage > 1 && _currentPage > 1);
  }
  for (const Ref<Button>& forward : {_nextButton, _lastButton}) {
    if (forward) forward->SetInteractable(_maxPage > 1 && _currentPage < _maxPage);
  }
}

}  // namespace lumora
