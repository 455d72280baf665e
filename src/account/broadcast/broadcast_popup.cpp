/*
 * Writes the unlock level of the broadcasts into the popup's three labels as it opens; Bind must
 * have connected them by then, since OpenAction uses them unchecked.
 */
#include <fmt/format.h>

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "app/framework/popups/custom_popup.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

// Tells the player that their level has unlocked the win broadcasts.
class BroadcastPopup final : public CustomPopup {
 public:
  void Bind(Binder& b) override {
    CustomPopup::Bind(b);
    b.Field("_textAchieve", _textAchieve);
    b.Field("_textUnlock1", _textUnlock1);
    b.Field("_textUnlock2", _textUnlock2);
  }

 private:
  void OpenAction() override {
    CustomPopup::OpenAction();
    // This is the level that the feature requires; the player's own may already be higher.
    const int level = Lumora::Instance().Model->BroadCastUnlock;
    _textAchieve->SetText(fmt::format("LEVEL {} ACHIEVED", level));
    _textUnlock1->SetText(fmt::format("Lv{} UNLOCK", level));
    _textUnlock2->SetText(_textUnlock1->GetText());
  }

  Ref<Text> _textAchieve;
  Ref<Text> _textUnlock1;
  Ref<Text> _textUnlock2;
};

LUMORA_COMPONENT(BroadcastPopup);

}  // namespace lumora
