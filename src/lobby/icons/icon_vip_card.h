/*
 * Declares the VIP card icon, which redraws on each activation from its stored grade.
 */
#pragma once

#include "app/net/user/vip_info.h"
#include "lobby/icons/icon_base.h"

namespace lumora {

class Text;

// The card of a VIP grade.
class IconVIPCard : public IconBase {
 public:
  // The names become part of the sprite names, so renaming one changes what is loaded.
  enum class SizeType { Normal, Small, Big };

  void Bind(Binder& b) override;
  void UpdateIcon(VIPGrade vipGrade);
  void UpdateIcon() override;

 protected:
  void OnActivate() override { UpdateIcon(); }

 private:
  Ref<Text> _gradeName;  // Optional.
  VIPGrade _grade = VIPGrade::None;
  SizeType _size = SizeType::Normal;
};

}  // namespace lumora
