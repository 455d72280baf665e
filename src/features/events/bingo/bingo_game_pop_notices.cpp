/*
 * Sets up two popups that open over the board. One writes the event's period into its texts at
 * each opening, and the other has only a button that closes it.
 */
#include "features/events/bingo/bingo_game_pop_notices.h"

#include "app/core/model/bingo_model.h"
#include "features/events/bingo/bingo_game_view.h"
#include "platform/templates/binder.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace lumora {

LUMORA_COMPONENT(BingoGamePopHelp);
LUMORA_COMPONENT(BingoGamePopOops);

void BingoGamePopHelp::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_CloseButton", _CloseButton);
  b.Field("_topText", _topText);
  b.Field("_bottomText", _bottomText);
}

void BingoGamePopHelp::OnCreate() {
  _CloseButton->onClick.Subscribe(this, [this] { Close(); });
}

// The texts are filled before the base shows the node, so the popup never appears with the last
// opening's dates.
void BingoGamePopHelp::Open() {
  const BingoModel& bingo = Bingo();
  _topText->SetText(bingo.startText + " ~ " + bingo.endText + " (PT)");
  _bottomText->SetText(bingo.endText + " (PT).");
  IBingoGamePopView::Open();
}

void BingoGamePopOops::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("_OkButton", _OkButton);
}

void BingoGamePopOops::OnCreate() {
  _OkButton->onClick.Subscribe(this, [this] { Close(); });
}

}  // namespace lumora
