#pragma once

#include "slot/app/screen/lobby_ui_module.h"

namespace lumora {

class Animator;
class CountIndicator;
class Text;
class WaitForHTTPReq;
struct Remaintime;

// Shows that the daily wheel is ready, or counts down to it.
class LobbyLoungeNormalDailyspinTemp final : public LobbyUIModule {
 public:
  void Bind(Binder& b) override;
  void Init() override;
  void Dispose() override;

 private:
  void QueryBonus();
  void OnResponseDailyspin(WaitForHTTPReq& answer);
  void OnResponseBonus(WaitForHTTPReq& answer);
  void UpdateRemainTempTime(const Remaintime* countdown);
  void ShowReady(bool ready);

  Ref<Text> _timeText;
  Ref<CountIndicator> _indicator;
  Ref<Animator> _anim;
};

}  // namespace lumora
