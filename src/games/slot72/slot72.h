#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/geometry.h"
#include "slot/app/machines/vesk_slot_machine.h"
#include "slot/kit/board/landing_cue.h"

namespace lumora {

class Camera;
class Skeleton;
class Slot72_FreespinHUD;
class Sprite;

// Ironhorn Stampede: five reels with two wilds that double and triple a line. In free games every
// gold rhino is collected; at 3, 7, 13 and 20 of them one more middle symbol turns into a rhino on
// the strips. The music plays only while the reels spin.
class Slot72 final : public VeskSlotMachine {
 public:
  static constexpr int SYMBOL_ID_MID1 = 64;
  static constexpr int SYMBOL_ID_MID2 = 128;
  static constexpr int SYMBOL_ID_MID3 = 256;
  static constexpr int SYMBOL_ID_MID4 = 512;
  static constexpr int SYMBOL_ID_HIGH1 = 1024;
  static constexpr int SYMBOL_ID_HIGH2 = 2048;  // The gold rhino.
  static constexpr int SYMBOL_ID_WILD = 4096;
  static constexpr int SYMBOL_ID_WILD_M2 = 8192;
  static constexpr int SYMBOL_ID_WILD_M3 = 16384;
  static constexpr int SYMBOL_ID_SCATTER = 32768;

  static constexpr float reelAccEffectTime = 2.5f;
  static constexpr std::string_view SLOT_FREESPINS_POPUP_ID = "Slot72FreespinsPopup";
  static constexpr std::string_view SLOT_EXTRA_POPUP_ID = "Slot72ExtraPopup";
  static constexpr std::string_view SLOT_RESULT_POPUP_ID = "Slot72FreespinsResultPopup";

  void Bind(Binder& b) override;

  using VeskSlotMachine::Spin;
  void Spin(SpinOptions options) override;

  // The result's cells of reels 0 to `reelIndex` whose id shares a bit with `symbolID`.
  int GetResultSymbolCount(int reelIndex, int symbolID) const;

  // The middle symbols that `goldCount` gold rhinos have turned into rhinos become 1024 on the
  // strip; each entry keeps its other data.
  static void ChangeMidToHigh(ReelStrips& reelStrips, int goldCount);
  // The strips of free games with that many gold rhinos.
  static std::string_view StripModeFor(int goldCount);

  // The gold count that `extras` entry 1 gives, where it has one that a count can be.
  static std::optional<int> GoldCountOf(const Extras& extras);

  int GoldHighCount() const { return m_GoldHighCount; }

 protected:
  void OnSlotMachineEnter() override;
  void OnSlotMachineExit() override;
  Routine EnterState() override;
  Routine ResultState() override;
  Routine EndResultState() override;

  void SpinHandler(const Json& jsonData, Callback<bool> onCompleteCallback) override;
  ReelStrips OnSpinHandler(int reelIndex, ReelStrips reelStrips) override;
  void OnReelSlowdownEndHandler(int reelIndex, Reel& reel) override;

  void PlayIntroSFX() override;
  void PlaySpinSFX() override;
  void PlayScatterHitSFX() override;

  // A big win shows its cells and lines, and leaves the sound and the amounts to its popup.
  WinDisplay WinDisplayFor(const SpinResult& result) override;

  // Free games.
  void HandlingReentryFreespins() override;
  void SetFreespins(bool active, int cnt, int totalCnt) override;
  void OnChangeMode(const std::string& mode) override;
  Routine StartFreeSpins() override;
  RunPopups GetRunPopups() const override;
  void OnRunPopupOpening(RunPopupKind kind) override;

 private:
  // The steps of a result before its win display.
  Routine Slot72_MultiplySymbolsCoroutine(SpinResult result);
  Routine Slot72_RhinoHitSymbolsCoroutine(SpinResult result);
  Routine CollectGoldHighCoroutine(SpinResult result);
  // Whether the result's gold, if it collects any, is counted on from the count held (or, where
  // none is held, from a count that the server can have).
  bool CountsGoldOnFromHeld(const SpinResult& result) const;
  // A step that lights symbols one at a time waits this long after each, at least 0.2 s of it.
  Routine HoldSymbolStep(float seconds, bool isLast);
  // Cross-fades a cell to another symbol.
  Routine ChangeSymbol(float delay, int reelIndex, int symbolIndex, int symbolId);

  // Upgrades the strips of every reel for the gold count, and picks the strips that follow it.
  void ChangeReelStrip();
  // The free games' background and display, or the title.
  void ChangeBG(bool freespin);
  // The screen shakes and zooms as free games begin; their background comes with it.
  void GroundShake();

  void ShowReelAccEffect(int reelIndex);
  void HideReelAccEffect();

  // Outside free games, or as the current result ends them.
  bool IsOutsideFreeGames() const;

  Ref<Camera> SlotCamera;  // The scene's main camera where the template names none.
  Ref<Skeleton> IntroSkel;
  Ref<Slot72_FreespinHUD> FreespinHUD;
  Ref<Node> SlotTitle;
  Ref<Sprite> FreespinBG;
  Ref<Node> FreespinTop;
  Ref<Node> ReelAcc;
  Ref<Skeleton> ReelAccSkel;

  LandingCue m_scatters;
  LandingCue m_wilds;

  bool m_bCompleteEntry = false;
  int m_GoldHighCount = 0;
  // Whether the count above is the server's: an entry that brought none leaves it unknown, and the
  // next collection takes the server's count as it comes.
  bool m_GoldHighCountHeld = true;
  float m_oriOrthographicSize = 0;
  Vec3 m_oriCameraPos{};
  Vec3 m_oriFreeTopPos{};
};

}  // namespace lumora
