/*
 * Posts a link to Facebook and closes the popup when the call is done; the wait runs as the
 * popup's own routine, and the caller's handle tells whether one is already running.
 */
#include "slot/kit/popups/link_share.h"

#include <utility>

#include "app/net/facebook/my_fb.h"
#include "platform/scene/service.h"
#include "platform/services/facebook.h"
#include "slot/kit/popups/game_popup.h"

namespace lumora {
namespace {

Routine ShareThenClose(Ref<GamePopup> popup, SharedLink link) {
  // A null call skips the wait, so the popup is asked to close at once.
  const MyFB::Call call = MyFB::ShareLink(link.link, link.title, link.description, link.image);
  while (call && !call->IsDone()) co_await NextFrame();
  popup->Close();
}

}  // namespace

void ShareLinkAndClose(GamePopup& popup, RoutineHandle& sharing, SharedLink link) {
  if (!Service<Facebook>().IsInitialized()) return popup.Close();
  if (!sharing.IsRunning()) sharing = popup.StartRoutine(ShareThenClose(&popup, std::move(link)));
}

}  // namespace lumora
