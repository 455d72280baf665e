#pragma once

#include <string>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/scene/component.h"
#include "slot/kit/sound/sound_while_shown.h"

namespace lumora {

class ReelController;
class Skeleton;
class Slot75;
class Text;

// The multiplier of a free spin, on a skin of its value ("2", "3" and so on).
class Slot75_MultiplyBadge final : public Component {
 public:
  void Bind(Binder& b) override;

  // Not playing and hidden, as new.
  void Init();
  void SetDisplayBadge(bool bShow);
  // Shows the value, and ends 3 s later; the badge loops on until it is sent back to idle.
  Routine PlayMultiplyBadge(int multiplyValue);
  Routine IdleMultiplyBadge();
  bool IsPlayingMultiply() const { return m_IsPlayingMultiply; }

 protected:
  void OnCreate() override;

 private:
  Ref<Node> m_MultiplyAnim;
  Ref<Skeleton> m_MultiplySkel;
  bool m_IsPlayingMultiply = false;
};

// How many times spins were added to the lion's run.
class Slot75_ExtraBadge final : public Component {
 public:
  void Bind(Binder& b) override;

  // A count of 0, hidden, as new.
  void Init();
  // Shown only when asked and the count is above 0.
  void SetDisplayBadge(bool bShow);
  // Writes the count and sounds it; the badge starts its loop at the first.
  Routine PlayExtraBadge();
  int ExtraFreeCount() const { return m_ExtraFreeCount; }
  void SetExtraFreeCount(int count) { m_ExtraFreeCount = count; }

 protected:
  void OnCreate() override;

 private:
  Ref<Node> m_ExtraAnim;
  Ref<Skeleton> m_ExtraSkel;
  Ref<Text> m_Text;
  SFXAudioClipInfo m_ExtraCountSFX;
  int m_ExtraFreeCount = 0;
};

// A background of the normal look and one of the lions' free games; the machine's mode picks
// between them. The two kinds differ only in the name of the animation that a shown one loops.
class Slot75_Background : public Component {
 public:
  static constexpr char NORMAL_SKIN_NAME[] = "normal";
  static constexpr char FREESPIN_SKIN_NAME[] = "free";

  void Bind(Binder& b) override;

  // Finds the machine, and hides both looks.
  void Init();
  // Shows the normal look, and after `playTime` the normal mode's.
  Routine IntroAnimation(float playTime);
  // The look of a mode, without transition; a mode that is neither changes nothing.
  Routine ChangeAction(std::string mode, bool bTrans);

 protected:
  virtual std::string_view LoopName() const = 0;

 private:
  Ref<Slot75> m_Slot;
  Ref<Node> m_NormalBgAnim;
  Ref<Node> m_FreeBgAnim;
  Ref<Skeleton> m_NormalBgSkel;
  Ref<Skeleton> m_FreeBgSkel;
};

// Behind the whole machine.
class Slot75_MainBg final : public Slot75_Background {
 public:
  void SetMainBg(const std::string& mode, bool bTrans);

 protected:
  std::string_view LoopName() const override { return "play"; }
};

// Behind the reels.
class Slot75_ReelBg final : public Slot75_Background {
 public:
  void SetReelBg(const std::string& mode, bool bTrans);

 protected:
  std::string_view LoopName() const override { return "loop"; }
};

// On a reel: as it slows down, the wilds that it shows wait in their teasing look, and sound.
class Slot75_ReelSlowdownEventHandler final : public Component {
 public:
  static constexpr int GOLD_WILD_SYMBOL_ID = 2048;
  static constexpr int GREEN_WILD_SYMBOL_ID = 2049;
  static constexpr int BLUE_WILD_SYMBOL_ID = 2051;
  static constexpr int RED_WILD_SYMBOL_ID = 2053;

  void Bind(Binder& b) override;

  // For the reel's slowdown, as its template binds it.
  void CheckWildSymbolWait();
  bool IsWildWait() const { return m_IsWildWait; }

 protected:
  void OnStart() override;

 private:
  SFXAudioClipInfo m_WildWaitSFX;
  Ref<Slot75> m_Slot;
  Ref<ReelController> m_ReelController;
  int m_ReelIndex = -1;
  bool m_IsWildWait = false;
};

// The acceleration sound, for as long as an anticipation effect shows.
class Slot75_ReelAccel final : public SoundWhileShown {
 public:
  void Bind(Binder& b) override;
};

}  // namespace lumora
