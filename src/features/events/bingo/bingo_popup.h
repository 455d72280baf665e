#pragma once

#include "app/core/popups/popup_arguments.h"
#include "app/framework/popups/custom_popup.h"
#include "app/net/http/wait_for_http_req.h"
#include "features/events/bingo/bingo_pop_view.h"
#include "framework/sound/sfx_audio_clip_info.h"

namespace lumora {

// The bingo event. It plays the event's music, and shows the stage list, the board or a notice.
class BingoPopup final : public CustomPopup, public TakesArguments<BingoArguments> {
 public:
  using ViewType = BingoViewType;

  void Bind(Binder& b) override;
  void SetArguments(const BingoArguments& arguments) override { _type = arguments.type; }

  ViewType Type() const { return _type; }
  // The stage list follows a fresh query. The view that is shown already is built anew.
  void ShowView(ViewType type) { StartRoutine(UpdateView(type)); }
  // A good answer is in the model before those who wait for it go on.
  RequestPtr QueryBingo();
  void Collect() { Close(); }

  SFXAudioClipInfo _soundBingoBGM;
  SFXAudioClipInfo _soundBingoStart;
  SFXAudioClipInfo _soundBingoHelpBtn;
  SFXAudioClipInfo _soundBingoPlayBtn;
  SFXAudioClipInfo _soundBingoDraw;
  SFXAudioClipInfo _soundBingoBallSelect;
  SFXAudioClipInfo _soundBingoBallCheck;
  SFXAudioClipInfo _soundBingoMatchFail;
  SFXAudioClipInfo _soundBingoMan;
  SFXAudioClipInfo _soundBingoClear;

 private:
  void OnCreate() override;
  Routine Ready() override;
  void CloseAction() override;

  Routine UpdateView(ViewType type);
  Ref<IBingoPopView> ViewOf(ViewType type) const;
  void PlayBingoBGM();

  Ref<IBingoPopView> _viewStages;
  Ref<IBingoPopView> _viewBingoGame;
  Ref<IBingoPopView> _viewSubPopup;

  ViewType _type = ViewType::Stage;
  Ref<IBingoPopView> _currentView;
  bool _isPlayBGM = false;
};

}  // namespace lumora
