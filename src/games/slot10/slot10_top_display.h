#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace lumora {

class Skeleton;
class Text;

// The band above the reels. It shows one thing at a time: the title, the free spins left, the
// respin's multiplier, or what the landing reels have promised so far.
class Slot10_TopDisplay final : public Component {
 public:
  enum class DISPLAY_MODE {
    NONE = -1,
    NORMAL,
    WILD_NORMAL,
    WILD_REELSPIN,
    WAITING_WILD,
    WAITING_SCATTER,
    HIT_WILD,
    HIT_SCATTER,
  };

  void Bind(Binder& b) override;

  DISPLAY_MODE Mode() const { return m_Mode; }
  // `subValue` is the multiplier of a respin, or the number of scatters that are waiting.
  void SetDisplayMode(DISPLAY_MODE mode, int subValue = 0);
  void SetFreeSpinInfo(bool bFreespin, int remainFreeCount);

 private:
  void OnCreate() override;

  void SetUIActive();
  void WildRespin(int multi);
  void WaitingWild() { ShowWild("waiting"); }
  void HitWild() { ShowWild("win"); }
  void WaitingScatter(int count) { ShowScatters(count, "waiting"); }
  void HitScatter() { ShowScatters(static_cast<int>(m_WaitingScatter.size()), "win"); }
  void ShowWild(std::string_view animation);
  void ShowScatters(int count, std::string_view animation);

  Ref<Skeleton> m_UI_Rolling;
  Ref<Node> m_UI_Freespin;
  Ref<Text> m_FreespinCount;
  Ref<Skeleton> m_UI_WildRespin;
  Ref<Text> m_WildRespinMultiply;
  Ref<Node> m_UI_WaitingWild;
  Ref<Skeleton> m_WaitingWild;
  Ref<Node> m_UI_WaitingScatter;
  std::vector<Ref<Skeleton>> m_WaitingScatter;  // One for each reel whose scatter counts.

  DISPLAY_MODE m_Mode = DISPLAY_MODE::NORMAL;
  bool m_Freespin = false;
};

}  // namespace lumora
