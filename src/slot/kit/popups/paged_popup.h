#pragma once

#include <vector>

#include "framework/popups/popup.h"

namespace lumora {

// Pages shown one at a time, such as those of a paytable. The arrows page round in both
// directions; every opening, and every close, goes back to the first page.
class PagedPopup : public Popup {
 public:
  void Bind(Binder& b) override;
  void Init() override;
  void Close() override;

  void OnClickPageLeft() { ShowPage(_pageIdx - 1); }
  void OnClickPageRight() { ShowPage(_pageIdx + 1); }

  int pageIndex() const { return _pageIdx; }

 private:
  void ShowPage(int index);  // Wraps around at both ends.

  std::vector<Ref<Node>> _pages;
  int _pageIdx = 0;
};

}  // namespace lumora
