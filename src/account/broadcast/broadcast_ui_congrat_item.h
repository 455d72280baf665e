#pragma once

#include "account/broadcast/broadcast_ui_congrat.h"

namespace lumora {

class Animator;
class IconAvatar;
class Text;

// One congratulation: it slides in, pays its reward, and slides out.
class BroadCastUICongratItem final : public Component {
 public:
  using ItemCallback = Callback<BroadCastUICongratItem&>;

  void Bind(Binder& b) override;
  void SetIndex(int index, float y);
  void Play(const BroadCastUICongrat::CongDTO& dto, ItemCallback onStartDisappear,
            ItemCallback onCompleteDisappear);

  // Its animation calls these.
  void StartDisappear() { _onStartDisappear(*this); }
  void CompleteDisappear() { _onCompleteDisappear(*this); }

  int Index = 0;  // Its lane.

 private:
  void OnCreate() override;
  Routine ClaimCoroutine(Json reward);

  Ref<IconAvatar> _avatar;
  Ref<Text> _userName;
  Ref<Animator> _anim;
  ItemCallback _onStartDisappear;
  ItemCallback _onCompleteDisappear;
};

}  // namespace lumora
