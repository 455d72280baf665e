/*
 * Shows one of two notices, chosen by the popup's type at opening. One button goes on to the stage
 * list, and the other closes the popup.
 */
#include "features/events/bingo/bingo_sub_pop_view.h"

#include "app/core/model/bingo_model.h"
#include "features/events/bingo/bingo_popup.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(BingoSubPopView);

void BingoSubPopView::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("Maximum", Maximum);
  b.Field("Draws", Draws);
  b.Field("DrawsText", DrawsText);
  b.Field("ReadyBT", ReadyBT);
  b.Field("CloseBT", CloseBT);
}

void BingoSubPopView::OnCreate() {
  ReadyBT->onClick.Subscribe(this, [this] { _parent->ShowView(BingoViewType::Stage); });
  CloseBT->onClick.Subscribe(this, [this] { _parent->Close(); });
}

void BingoSubPopView::Open() {
  IBingoPopView::Open();
  // The popup stores the type before it opens a view, so this reads the new one. A type other than
  // MaximumPop gives the draws notice.
  const bool isMaximum = _parent->Type() == BingoViewType::MaximumPop;
  Maximum->SetActive(isMaximum);
  Draws->SetActive(!isMaximum);
  DrawsText->SetText(std::to_string(Bingo().leftdraws));
}

}  // namespace lumora
