/*
 * Keeps one page of the paytable visible at a time, and puts the first page back at each opening
 * and each close.
 */
#include "slot/kit/popups/paged_paytable_popup.h"

#include "platform/base/geometry.h"
#include "platform/templates/binder.h"
#include "slot/kit/displays/showing.h"

namespace lumora {

LUMORA_COMPONENT(PagedPaytablePopup);

void PagedPaytablePopup::Bind(Binder& b) {
  OwnPaytablePopup::Bind(b);
  b.Field("_pages", _pages);
  b.Field("payTablePages", _pages);
  b.Field("_objArrPage", _pages);
  b.Handler("OnClickPageLeft", &PagedPaytablePopup::OnClickPageLeft);
  b.Handler("OnClickPageRight", &PagedPaytablePopup::OnClickPageRight);
  b.Handler("OnBackButtonHandler", &PagedPaytablePopup::OnBackButtonHandler);
  b.Handler("OnNextButtonHandler", &PagedPaytablePopup::OnNextButtonHandler);
}

void PagedPaytablePopup::Init() {
  OwnPaytablePopup::Init();
  ShowPage(0);
}

void PagedPaytablePopup::Close() {
  OwnPaytablePopup::Close();
  ShowPage(0);
}

void PagedPaytablePopup::ShowPage(int index) {
  // Without pages there is no size to wrap by, and the index stays as it was.
  if (_pages.empty()) return;
  // With 3 pages, a step left from page 0 asks for -1 and gets 2.
  _pageIdx = Wrap(index, static_cast<int>(_pages.size()));
  ShowOnly(_pages, _pageIdx);
}

}  // namespace lumora
