/*
 * Declares the pager, which stores the current and the last page and passes the player's taps on
 * to the lounge.
 */
#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/scene/node.h"

namespace lumora {

class Button;
class LobbyLoungeNormal;
class Text;

// The page number of the normal lounge, and the buttons beside it. Pages count from 1.
class LobbyLoungePageUI final : public Component {
 public:
  void Bind(Binder& b) override;

  int CurrentPage() const { return _currentPage; }
  // Records the page and redraws; it does not move the grid.
  void SetCurrentPage(int page);
  int MaxPage() const { return _maxPage; }
  void SetMaxPage(int page);

  void FirstPage();
  void PrevPage();
  void NextPage();
  void LastPage();

  // Receives the page moves, so it has to be set before a button is tapped.
  Ref<LobbyLoungeNormal> Parent;

 private:
  void OnCreate() override;
  void UpdatePage();

  Ref<Text> _pageText;
  Ref<Button> _firstButton;
  Ref<Button> _prevButton;
  Ref<Button> _nextButton;
  Ref<Button> _lastButton;  // Optional.
  Ref<Button> _firstButtonWebgl;
  Ref<Button> _prevButtonWebgl;
  SFXAudioClipInfo _sfxNaviClick;
  SFXAudioClipInfo _sfxFirstButtonClick;
  // Stays 0, which is no page, until SetCurrentPage is called.
  int _currentPage = 0;
  int _maxPage = 0;
};

}  // namespace lumora
