#pragma once

#include "framework/screen/resolution_detecter.h"
#include "platform/scene/node.h"

namespace lumora {

class Image;
class LMModel;

// An event's badge on the slot screen. It reads its model once a second, and closes for good when
// the event's time is up.
class EventBadge : public Component {
 protected:
  void OnStart() override;

  virtual void UpdateBadge() = 0;
  virtual void UpdateResolution(ScreenResolution resolution, float ratio) = 0;
  // Asked at each tick of the countdown.
  virtual bool HasEndedEarly() const { return false; }

  void Close();
  static LMModel& Model();
  static void MoveGauge(Image& gauge, int percent);

  static constexpr int kFullGauge = 100;

 private:
  Routine Poll();
};

}  // namespace lumora
