#pragma once

#include "features/events/bingo/bingo_pop_view.h"

namespace lumora {

class Button;
class Text;

// Pays a cleared stage's prize. After a failed claim the player may collect again, or leave the
// bingo: a prize that the server no longer holds would otherwise keep the board shut for good.
class BingoPrizeView : public IBingoGamePopView {
 public:
  void Bind(Binder& b) override;

  void Open() override;

 protected:
  virtual void OnCollected() = 0;

 private:
  void OnCreate() override;
  void OnCollect();
  void OnLeave();
  Routine InBoxCoroutine();

  Ref<Text> _coin;
  Ref<Button> _collectButton;
  Ref<Button> _closeButton;  // Shown once a claim has failed.
  RoutineHandle m_claim;
};

// Shows the next prize too, and leads to the stage list.
class BingoGamePopCompleted final : public BingoPrizeView {
 public:
  void Bind(Binder& b) override;

  void Open() override;

 private:
  void OnCollected() override;

  Ref<Text> _nextCoin;
};

// After the last stage; it closes the popup.
class BingoGamePopAllCompleted final : public BingoPrizeView {
  void OnCollected() override;
};

}  // namespace lumora
