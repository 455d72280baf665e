#pragma once

#include <array>
#include <vector>

#include "platform/tweens/curve.h"
#include "slot/engine/reels/reel_controller.h"
#include "slot/engine/reels/vertical_spin.h"

namespace lumora {

// A top row's spin: the engine's, along x. Its symbols travel to the right (or to the left), and
// lift in and settle without a pause at the stop line.
class Slot32_TopReelSpin final : public VerticalSpin {
 public:
  void Bind(Binder& b) override;

  int reelDirection = 1;      // +1 to the right, -1 to the left: the rows' `Reel_Direction`.
  float rampSeconds = 0.25f;  // To full speed, eased out.
  float rampFromShare = 0;    // Of full speed, where the ramp begins: what the rows' last end left.

 protected:
  float SymbolLength() const override { return m_SymbolSize.x; }
  float CalcDist(Vec3 pos) const override { return -static_cast<float>(reelDirection) * pos.x; }
  void SetPos(Symbol& symbol, float dist) override;
  float FullSpinSpeed(float elapsed) const override;
  void OnSymbolPlaced(Symbol& symbol) override;
  Steps GetSteps() const override {
    return {.landInOneMove = true, .raiseNudgeEvents = false, .forcedStopReleasesNudge = false};
  }
  // The end phase: from its first stop on, the row slows to half its speed over a second while its
  // five stops come in, and once the last is in it settles along the slowdown curve.
  Task<std::optional<Landing>> SeekTarget() override;
  Routine Land(Landing landing) override;

 private:
  static constexpr int kStops = 5;
  static constexpr float kEndSpeedShare = 0.5f;  // Of the top speed.
  static constexpr float kSlowingSeconds = 1;
  float EndPhaseSpeed();
  float m_endPhaseSeconds = 0;
};

// The two rows of lanterns above the reels, each a reel of the engine lying on its side over the
// five columns. Between spins each shows one symbol above each column.
class Slot32_HorizontalSpin : public Component {
 public:
  enum class ReelDirection { LEFT = 0, RIGHT = 1 };

  static constexpr float SlowdownSpeed = 0.3f;  // Of a frame at 60 a second, in units.
  static constexpr float EndSpeed = 0.15f;
  static constexpr int kFillers = 10;
  static constexpr int kFillerLaps = 51;  // Fillers that pass before the stops come in.

  void Bind(Binder& b) override;

  void Init();
  void SetupTopReelStrips(bool isFreespin);
  static int getMysterySymbol1();
  static int getMysterySymbol2();
  static int getMysterySymbol3();

  // The symbols of top row `i` above columns 0 to 4.
  std::vector<Ref<Symbol>> GetSymbolReel(int i) const;
  Ref<Node> GetReelObject(int i) const;
  // Spins a top row until it shows entry 4 - c of the stops above column c.
  virtual Routine ReelSpin(int selectReelIndex, std::array<int, 5> StopReelSymbols,
                           bool isFreespin);

  // The strip of a top row: the stops first, as the engine lands them, then the fillers, over
  // and over.
  static std::vector<int> StripOf(const std::array<int, 5>& stops,
                                  const std::array<int, 10>& fillers, bool toTheRight);

  std::vector<Ref<Node>> SpinReel;
  Curve EndTopSpin;
  ReelDirection Reel_Direction = ReelDirection::RIGHT;
  int column = 5;
  float reelWidth = 1.57f;
  int reelDirection = 1;
  std::array<int, kFillers> TopNormalReelStrip{};
  std::array<int, kFillers> TopFreeReelStrip{};

 private:
  // Which reel row stands above column c.
  int RowOfColumn(int c) const { return reelDirection > 0 ? column - 1 - c : c; }
  void GiveStrip(int reelIndex, std::vector<int> ids);

  Ref<ReelController> m_reels;
  bool m_hasSlowed = false;  // A row has run its end phase, which leaves the speed at `EndSpeed`.
};

}  // namespace lumora
