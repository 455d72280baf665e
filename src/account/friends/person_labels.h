#pragma once

#include <string>

#include "lobby/icons/icon_avatar.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {

// The avatar, name and level that the cells and rows of the friends popup have.
class PersonLabels {
 protected:
  void BindLabels(Binder& b) {
    b.Field("_avatar", _avatar);
    b.Field("_nameText", _nameText);
    b.Field("_levelText", _levelText);
  }

  void ShowLabels(const auto& person) {
    _avatar->UpdateIcon(person.avatarID, person.picture);
    _nameText->SetText(person.userName);
    _levelText->SetText("Lv. " + std::to_string(person.level));
  }

  void HighlightName(bool isTicked) { _nameText->SetColor(isTicked ? kTickedName : kWhite); }

 private:
  static constexpr Color kTickedName{1, 0.92f, 0.016f, 1};

  Ref<IconAvatar> _avatar;
  Ref<Text> _nameText;
  Ref<Text> _levelText;
};

}  // namespace lumora
