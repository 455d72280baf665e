#pragma once

#include <functional>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/base/coins.h"
#include "slot/kit/picks/jackpot_pick_board.h"

namespace lumora {

class Slot74;

// The pick board of a jackpot: twelve lanterns, of which every pick reveals the next jackpot of
// an order fixed when the board opens (the kit's full board), until three of the awarded jackpot
// stand. The lanterns left then show the rest of the order, the coin-up popup counts the spin's
// win and the jackpot's popup shows the jackpot.
class Slot74_MiniGameHUD final : public JackpotPickBoard {
 public:
  static constexpr int MAX_CHOICE = 3;
  static constexpr char SLOT74_JACKPOT_POPUP[] = "Slot74_JackpotPopup";
  static constexpr float kBeforeWin = 2;  // From the third match to its cheer and the board.
  static constexpr float kBeforePopup = 1;
  static constexpr float kPopupSeconds = 30;
  // The lanterns float up and down, a row of three after another, until picked.
  static constexpr float kFloatSeconds = 2.5f;
  static constexpr float kFloatRowDelay = 0.3f;
  static constexpr int kFloatRow = 3;
  static constexpr char kRestAnimation[] = "Default";
  static constexpr char kCoverSkin[] = "default";

  void Bind(Binder& b) override;

  // The whole game: the board, the picks (the player's, or the board's once the machine's counter
  // has passed its limit and on each stop press), the coin-up of `keepCoin`, and the jackpot's
  // popup with `jackpotCoin`, whose close returns every lantern to rest.
  Routine Run(Ref<Slot74> machine, int jackpotType, Coins jackpotCoin, Coins keepCoin,
              std::function<bool()> takeStepSkip);

  // The float of the lanterns: rows one after another, or all at once.
  Routine YoyoItems(float lineDelay);
  void YoyoItems();
  void YoyoStop(int item);
  void YoyoStopAll();
  // Every floating object back at its resting height.
  void YoyoTransformReset();
  bool IsFloating(int item) const;

 protected:
  Routine StartSeq(int jackpotType) override;
  void OnFrame() override;

 private:
  void StartFloat(int item);
  Routine PickUntilMatched(std::function<bool()> takeStepSkip);
  void ReturnItemsToRest();

  Routine OpenJackpotPopup(Ref<Slot74> machine, int jackpotType, Coins jackpotCoin, Coins keepCoin);

  SFXAudioClipInfo _sfxJackpotPopup;
  std::vector<Ref<Node>> _transfromList;  // By item, what floats.
  float floatHeight = 0.15f;
  std::vector<float> m_restY;  // By item, the height it floats from.
  std::vector<bool> m_floating;
  RoutineHandle m_yoyo;
};

}  // namespace lumora
