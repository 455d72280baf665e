#pragma once

#include <vector>

#include "slot/app/paytable/own_paytable_popup.h"

namespace lumora {

// A paytable of a game's own, one page at a time, paged round at both ends. Every opening starts
// on the first page. Templates give the pages as "_pages", "payTablePages" or "_objArrPage", and
// bind "OnClickPageLeft" and "OnClickPageRight" or "OnBackButtonHandler" and
// "OnNextButtonHandler", the names that games use for them. A game's pager is this class under its
// own name.
class PagedPaytablePopup : public OwnPaytablePopup {
 public:
  void Bind(Binder& b) override;
  void Init() override;
  void Close() override;

  void OnClickPageLeft() { ShowPage(_pageIdx - 1); }
  void OnClickPageRight() { ShowPage(_pageIdx + 1); }
  void OnBackButtonHandler() { OnClickPageLeft(); }
  void OnNextButtonHandler() { OnClickPageRight(); }
  int page() const { return _pageIdx; }

 private:
  void ShowPage(int index);

  std::vector<Ref<Node>> _pages;
  int _pageIdx = 0;
};

}  // namespace lumora
