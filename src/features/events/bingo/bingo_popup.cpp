/*
 * Holds the event's three views, shows one at a time and fetches the bingo data from the server.
 * Ready queries first and then opens the view that the arguments asked for; later switches go
 * through UpdateView, which closes the old view before it opens the new one. If the event is not
 * enabled, Ready stops before the music starts, and UpdateView closes the popup.
 */
#include "features/events/bingo/bingo_popup.h"

#include "app/core/model/bingo_model.h"
#include "app/core/requests/lm_http.h"
#include "framework/sound/sound_manager.h"
#include "platform/templates/binder.h"

namespace lumora {

LUMORA_COMPONENT(BingoPopup);

void BingoPopup::Bind(Binder& b) {
  CustomPopup::Bind(b);
  b.Field("_viewStages", _viewStages);
  b.Field("_viewBingoGame", _viewBingoGame);
  b.Field("_viewSubPopup", _viewSubPopup);
  b.Field("_soundBingoBGM", _soundBingoBGM);
  b.Field("_soundBingoStart", _soundBingoStart);
  b.Field("_soundBingoHelpBtn", _soundBingoHelpBtn);
  b.Field("_soundBingoPlayBtn", _soundBingoPlayBtn);
  b.Field("_soundBingoDraw", _soundBingoDraw);
  b.Field("_soundBingoBallSelect", _soundBingoBallSelect);
  b.Field("_soundBingoBallCheck", _soundBingoBallCheck);
  b.Field("_soundBingoMatchFail", _soundBingoMatchFail);
  b.Field("_soundBingoMan", _soundBingoMan);
  b.Field("_soundBingoClear", _soundBingoClear);
  b.Handler("Collect", &BingoPopup::Collect);
}

void BingoPopup::OnCreate() {
  CustomPopup::OnCreate();
  for (const auto& view : {_viewStages, _viewBingoGame, _viewSubPopup}) view->Init(*this);
}

Routine BingoPopup::Ready() {
  co_await QueryBingo();
  if (!Bingo().isEnable) co_return;
  PlayBingoBGM();
  co_await Inline(UpdateView(_type));
  _isReady = true;
}

RequestPtr BingoPopup::QueryBingo() {
  const RequestPtr query = LMHTTP::Instance().QueryBingo();
  // A failed answer leaves the model as it was, so those who wait go on with the older data.
  query->OnComplete({this, [](WaitForHTTPReq& answer) {
                       if (answer.IsSuccess()) Bingo().SetQueryData(answer.Data);
                     }});
  return query;
}

Routine BingoPopup::UpdateView(ViewType type) {
  _type = type;
  // On the first call there is no current view and Ready has just queried, so the list is not
  // fetched twice.
  if (type == ViewType::Stage && _currentView) co_await QueryBingo();
  // The popup may have been closed during the query.
  if (!IsOpen()) co_return;
  // The event may have ended meanwhile, which leaves no prizes to list and no card to play.
  if (!Bingo().isEnable) co_return Close();

  const Ref<IBingoPopView> view = ViewOf(type);
  if (_currentView && _currentView != view) _currentView->Close();
  _currentView = view;
  view->Open();
}

Ref<IBingoPopView> BingoPopup::ViewOf(ViewType type) const {
  switch (type) {
    case ViewType::Game: return _viewBingoGame;
    case ViewType::MaximumPop:
    case ViewType::DrawsPop: return _viewSubPopup;
    default: return _viewStages;
  }
}

void BingoPopup::PlayBingoBGM() {
  _isPlayBGM = true;
  SoundManager::Instance().ChangeBGM(_soundBingoBGM.audioClip);
}

void BingoPopup::CloseAction() {
  // Each exchange clears its member first, so a second call, or one before Ready got this far,
  // finds nothing to close and no music to restore.
  if (const auto view = std::exchange(_currentView, nullptr)) view->Close();
  if (std::exchange(_isPlayBGM, false)) SoundManager::Instance().RestoredBGM();
}

}  // namespace lumora
