#pragma once

#include <functional>

#include "app/framework/widgets/vesk_button.h"

namespace lumora {

// A button that is locked, and shows that it waits, while its job runs. Without a job it waits
// until `Done` is called or it is switched off and on.
class AsyncButton : public VeskButton {
 public:
  void Bind(Binder& b) override;

  void Pending() { ShowWaiting(true); }
  void Done() { ShowWaiting(false); }

  std::function<Routine()> AsyncJob;

 protected:
  void OnActivate() override { Done(); }
  void OnDeactivate() override { Done(); }
  void ClickAction() override;

 private:
  Routine RunJob();
  void ShowWaiting(bool waiting);

  Ref<Node> _pendingObject;  // Shown in place of the button's own image.
};

}  // namespace lumora
