/*
 * Declares the inbox icon, whose kind selects its sprite.
 */
#pragma once

#include "lobby/icons/icon_base.h"

namespace lumora {

// The kind of an inbox entry.
class IconInbox : public IconBase {
 public:
  // The numbers are explicit and leave gaps, so a new kind need not shift the others.
  enum class IconType {
    Gift = 0,
    Letter = 1,
    Facebook = 2,
    Purchase = 3,
    DailySpin = 20,
    LuckySpin = 21,
    LuckyBox = 22,
    LuckyMachine = 23,
    LuckyBall = 24,
    VIP = 40,
  };

  void Bind(Binder& b) override;
  void UpdateIcon(IconType type);
  void UpdateIcon() override;

 private:
  IconType _type = IconType::Gift;
};

}  // namespace lumora
