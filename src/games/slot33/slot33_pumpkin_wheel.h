#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/pools/object_pool.h"
#include "platform/routines/routine.h"
#include "slot/app/screen/slot_ui_module.h"
#include "slot/engine/model/spin_result.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/kit/sound/sounds.h"

namespace lumora {

class Skeleton;
class Sprite;

// The row of pumpkins over the reels. Each spin the server sends the row as it stands after the
// spin, and the row shows it as one step to the left: pumpkins slide in from the right, and fade
// away at the left end. A pumpkin that the server marks as a match grows into the reel below it
// as that reel stops; the multiplier pumpkins among them multiply the spin's win.
class Slot33_PumpkinWheel final : public SlotUIModule {
 public:
  // A code's kind is its value and 0xF000; one without kind bits is an empty place.
  static constexpr int64_t PUMPKINWREEL_X1 = 0x1000;
  static constexpr int64_t PUMPKINWREEL_X2 = 0x2000;
  static constexpr int64_t PUMPKINWREEL_X3 = 0x4000;
  static constexpr int64_t PUMPKINWREEL_X5 = 0x8000;
  static constexpr int64_t PUMPKINWREEL_PUMPKIN_MULITY = 0xE000;
  static constexpr int64_t PUMPKINWREEL_PUMPKIN = 0xF000;
  static constexpr int64_t PUMPKINWREEL_MATCH = 0x10000;
  static constexpr int64_t PUMPKINWREEL_x1_MAT = 0x11000;
  static constexpr int64_t PUMPKINWREEL_x2_MAT = 0x12000;
  static constexpr int64_t PUMPKINWREEL_x3_MAT = 0x14000;
  static constexpr int64_t PUMPKINWREEL_x5_MAT = 0x18000;
  static constexpr int64_t PUMPKINWREEL_BLANK = 0x80000;

  // The free-spin row starts at this value of the answer, whatever the number of reels.
  static constexpr int kFreeSpinRowStart = 6;

  // One place of the row, or one reel's grown pumpkin.
  struct WheelItem {
    int64_t ItemIdx = 0;
    Ref<Skeleton> Skel;    // On the row.
    Ref<Skeleton> Expend;  // Grown over a reel: a figure whose children are its animations.
    Ref<Skeleton> ExpendSkel_expend;
    Ref<Skeleton> ExpendSkel_win;
    Ref<Skeleton> ExpendSkel_mul;  // Multiplier pumpkins only.
    int ObjIdx = -1;               // The pool it came from.

    void ClearItem();
    // Takes the grown pumpkin's three animations, all hidden.
    void SetExpend(const Ref<Skeleton>& object);
    void PlayExpendEx();
    void PlayExpendWin();
    // How long the multiplier's animation lasts; 0 for a plain pumpkin.
    float PlayExpendMul();
    float GetRemainTimeAniEx() const;

    bool IsMatch() const { return (ItemIdx & PUMPKINWREEL_MATCH) != 0; }
    bool IsMultiplier() const { return (ItemIdx & PUMPKINWREEL_PUMPKIN_MULITY) != 0; }
  };

  void Bind(Binder& b) override;
  void OnInitSlotUI(SlotUI& slotUI) override;
  void OnBetChange(Coins totalBet) override;

  // The spin's step to the left, as the result arrives.
  Routine MovePumpkins(Extras extras, bool freeSpin);
  // Lays a row: the normal one at once, the free-spin one a pumpkin a second from the right.
  Routine SwapPumpkins(Extras extras, bool freeSpin);
  // As reel `reelIndex` stops: its pumpkin grows into it when the server says so.
  Routine MatchPumpkin(int reelIndex, Extras extras, bool freeSpin);
  // Until the pumpkins that grew this spin have done so.
  Routine WaitCompleteAniEx();

  // 2, 3 or 5 for a reel under a grown multiplier pumpkin, 1 under a plain one, else 0.
  int GetMultiply(int reelIndex) const;
  // The grown pumpkins of the reels that won play their win.
  void HitExpendWild(const RowsByReel& hitRows);
  float PlayExpendAniMul(int reelIndex);
  // One place, or every place with -1.
  void ClearItem(int position);
  void ClearExpend();

  bool freespin = false;  // Chooses the end stones.

  // The codes of the row's places, for tests: place 0 is left of reel 0.
  std::vector<int64_t> RowCodes() const;
  int LeavingCount() const { return static_cast<int>(m_leaving.size()); }

 protected:
  void OnDestroy() override;

 private:
  enum class Motion { Enter, Keep, Leave };

  int ReelCount() const { return static_cast<int>(m_WheelItems.size()) - 2; }
  void _MovePumpkins(const std::vector<int64_t>& values, bool fast);
  void _SwapPumpkins(const Extras& extras);
  void MovePumpkin(int position, WheelItem& item, Motion motion, bool fast);
  void StoneAni(const Ref<Sprite>& stone);
  void StopAnimation();
  // A pumpkin of the kind, placed under the wheel; none for an empty code.
  Ref<Skeleton> TakePumpkin(int64_t code, int& pool);
  void GiveBack(const Ref<Skeleton>& pumpkin, int pool);
  std::optional<int> ExpendPoolOf(int64_t code, int rowPool) const;

  Ref<Sprite> Normal_Left;
  Ref<Sprite> Normal_Right;
  Ref<Sprite> Free_Left;
  Ref<Sprite> Free_Right;
  std::vector<Ref<Skeleton>> Pumpkin_1x_Objects;
  std::vector<Ref<Skeleton>> Expend_1x_Objects;
  Ref<Skeleton> Pumpkin_mul_Object;
  std::vector<Ref<Skeleton>> Expend_mul_Objects;  // x2, x3 and x5.
  SFXAudioClipInfo ReelExpendSFX;
  SFXAudioClipInfo PumpkinMoveSFX;

  std::vector<float> m_Positions;
  std::vector<WheelItem> m_WheelItems;
  std::vector<WheelItem> m_ExpendItems;
  std::vector<ObjectPool<Skeleton>> m_PumpkinObjectPools;
  std::vector<ObjectPool<Skeleton>> m_ExpendObjectPools;
  // Pumpkins fading away at the left end, until they are given back.
  struct Leaving {
    Ref<Skeleton> pumpkin;
    int pool = -1;
  };
  std::vector<Leaving> m_leaving;
  Coins currentBet = 0;
};

}  // namespace lumora
