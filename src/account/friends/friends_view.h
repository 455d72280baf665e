#pragma once

#include "app/net/http/wait_for_http_req.h"
#include "platform/scene/node.h"

namespace lumora {

class FriendsPopup;
class InfinityScrollView;

// One tab of the friends popup. It is empty whenever it is not shown.
class FriendsView : public Component {
 public:
  void Bind(Binder& b) override;

  // Called once, while the view is still inactive. An override calls it first.
  virtual void Init(FriendsPopup& parent);
  // Activates the view, and fills it from the server.
  virtual Routine Show() = 0;
  // An override calls it.
  virtual void Hide();
  virtual void Close() { Hide(); }

 protected:
  void OnDeactivate() override { Close(); }

  // Waits behind the spinner for the data of the view's list. Null when the query failed, which the
  // player has then been told.
  Task<Json> QueryList(RequestPtr query);
  // Shows the view anew, unless the player has left it.
  void Reload();

  Ref<FriendsPopup> _parent;
  Ref<InfinityScrollView> _scrolView;
};

}  // namespace lumora
