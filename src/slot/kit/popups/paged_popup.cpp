/*
 * Shows one page of a popup at a time, and returns to the first whenever the popup opens or
 * closes.
 */
#include "slot/kit/popups/paged_popup.h"

#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(PagedPopup);

void PagedPopup::Bind(Binder& b) {
  Popup::Bind(b);
  b.Field("_pages", _pages);
  b.Handler("OnClickPageLeft", &PagedPopup::OnClickPageLeft);
  b.Handler("OnClickPageRight", &PagedPopup::OnClickPageRight);
}

void PagedPopup::Init() {
  Popup::Init();
  ShowPage(0);
}

void PagedPopup::Close() {
  Popup::Close();
  ShowPage(0);
}

void PagedPopup::ShowPage(int index) {
  // Without pages there is nothing to wrap by, and the index stays as it was.
  if (_pages.empty()) return;
  _pageIdx = Wrap(index, static_cast<int>(_pages.size()));
  ShowOnly(_pages, _pageIdx);
}

}  // namespace lumora
