/*
 * Puts a copy of the built-in spinner under the popup when it first gets ready, and keeps it for
 * later calls.
 */
#include "app/core/scenes/loading_popup.h"

#include "platform/templates/binder.h"
#include "platform/templates/library.h"

namespace lumora {
namespace {
constexpr const char* kSpinnerPath = "kit/app/spinner";
}

LUMORA_COMPONENT(LoadingPopup);

Routine LoadingPopup::Ready() {
  if (!_spinner) {
    const Ref<Node> spinner = Library::BuiltIn().Template(kSpinnerPath);
    // `_isReady` is not set on this path.
    if (!spinner) co_return;
    _spinner = Instantiate(*spinner, GetNode());
    _spinner->SetActive(true);
  }
  _isReady = true;
}

}  // namespace lumora
