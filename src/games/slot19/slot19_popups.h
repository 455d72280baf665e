#pragma once

#include "framework/sound/sfx_audio_clip_info.h"
#include "slot/app/controls/slot_bottom_ui.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class Slot19;

// The start of the run. However it is closed, its second intro plays, and the meters come up as
// it ends.
class Slot19_FreespinsPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;

  using AnnouncementPopup::Init;
  void Init(Ref<Slot19> machine, int freeSpins, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  // The machine that the next opening for a run brings up.
  void SetMachine(Ref<Slot19> machine) { m_slotMachine = std::move(machine); }
  void OpenForRun(const RunPopupFacts& facts) override {
    Init(m_slotMachine, facts.spins, facts.closeAfter);
  }

 protected:
  Style GetStyle() const override;
  Routine Opening() override;
  Routine Outro() override;

 private:
  SFXAudioClipInfo freegameStart;
  SFXAudioClipInfo freegameStartEffect;
  Ref<Skeleton> freeSpinIntro_1;
  Ref<Skeleton> freeSpinIntro_2;
  Ref<Slot19> m_slotMachine;
  int m_freespinCnt = 0;
};

// Spins added during the run; it closes by itself a second after it opens.
class Slot19_ExtraFreespinsPopup final : public AnnouncementPopup {
 public:
  void Bind(Binder& b) override;

  using AnnouncementPopup::Init;
  // Without the count: the template's stays.
  void Init(Ref<Slot19> machine, int freeSpins, float autoCloseDelay,
            CloseCallback onCloseCallback = {});
  void Reset(int extraFreeSpins, float autoCloseDelay, CloseCallback onCloseCallback = {});
  void OpenForRun(const RunPopupFacts& facts) override { Reset(facts.spins, facts.closeAfter); }

 protected:
  Style GetStyle() const override;

 private:
  Ref<Skeleton> freeSpinIntro_1;
  int m_freespinCnt = 0;
};

// The run's win, with the buttons of the popup type that the machine works out, and a close
// button beside them whatever the type.
class Slot19_FreespinsResultPopup final : public ResultPopup {
 public:
  void Bind(Binder& b) override;

 protected:
  Style GetStyle() const override;
  void OfferButtons(const OfferedButtons& buttons) override;

 private:
  Ref<Node> btnClose;
};

class Slot19_BottomUI final : public SlotBottomUI {};

}  // namespace lumora
