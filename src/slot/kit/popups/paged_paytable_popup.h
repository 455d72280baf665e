#pragma once

#include <vector>

#include "framework/popups/popup.h"

namespace lumora {

// A paytable of a game's own, one page at a time, paged round at both ends. Every opening starts
// on the first page. Templates bind "OnClickPageLeft" and "OnClickPageRight".
class PagedPaytablePopup : public Popup {
 public:
  void Bind(Binder& b) override;
  void Init() override;
  void Close() override;

  void OnClickPageLeft() { ShowPage(_pageIdx - 1); }
  void OnClickPageRight() { ShowPage(_pageIdx + 1); }
  int page() const { return _pageIdx; }

 private:
  void ShowPage(int index);

  std::vector<Ref<Node>> _pages;
  int _pageIdx = 0;
};

}  // namespace lumora
