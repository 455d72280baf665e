#pragma once

#include "platform/scene/node.h"

namespace lumora {

class BingoGameView;
class BingoModel;
class BingoPopup;

BingoModel& Bingo();

// A view that its parent shows and hides.
template <class Parent>
class BingoView : public Component {
 public:
  virtual void Init(Parent& parent) {
    _parent = &parent;
    SetNodeActive(false);
  }
  virtual void Open() { SetNodeActive(true); }
  virtual void Close() { SetNodeActive(false); }

 protected:
  Ref<Parent> _parent;
};

// The popup shows one of these at a time.
using IBingoPopView = BingoView<BingoPopup>;
// These open over the board.
using IBingoGamePopView = BingoView<BingoGameView>;

}  // namespace lumora
