#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/sound/sfx_audio_clip_info.h"
#include "platform/base/coins.h"
#include "slot/kit/displays/jackpot_hud.h"
#include "slot/kit/picks/jackpot_pick_board.h"
#include "slot/kit/popups/announcement_popup.h"
#include "slot/kit/popups/result_popup.h"

namespace lumora {

class BroadCastUICongrat;
class Skeleton;
class Slot52_JackpotPopup;

// The jackpot pick board. Every pick, wherever it lands, uncovers the next kind of an order that
// ends on the third of the awarded jackpot; the jackpot's popup then shows the amount over the
// board. The player picks with the pointer, or at random with Space, and nothing picks by itself.
class Slot52_BonusGame final : public JackpotPickBoard {
 public:
  static constexpr int kKinds = 4;
  static constexpr float kSpaceAfter = 1;
  static constexpr float kResetSeconds = 0.2f;
  // The popup that the board opens, kept ready by the machine while the game is on show.
  static constexpr std::string_view kJackpotPopup = "JackpotPopup";

  // "minor", "major", "mega", and "grand" for any other kind.
  static std::string getAniTypeName(int type);
  // The uncover order from a shuffled 0, 0, 1, 1, 2, 2, 3, 3: the entries at position 0 and then
  // at position 1 of what is left go unless they are the jackpot's kind, and the jackpot's kind
  // comes last. 7 to 9 kinds, the jackpot's three times.
  static std::vector<int> QueueFromShuffle(std::vector<int> shuffled, int jackpotType);

  void Bind(Binder& b) override;

  void playBounsIntroSfx();
  void Show(Coins totalBet);
  void Play(int jackpotType, Coins coin, std::function<void()> onJackpotPopup,
            std::function<void()> onComplete);
  // A random item that has not been picked.
  int getSpaceIndex() const;
  // Picks that item, as its button does. False when it cannot be picked now.
  bool onClick(int index);

  // What the jackpot popup's buttons do: share (a guest closes at once), or close the game.
  void Share();
  void onClose();

  bool IsSpaceKeyEnabled() const { return m_EnableSpaceKey; }
  bool IsJackpotPopupShown() const { return bool(m_popup); }
  Coins winCoin() const { return m_winCoin; }

 protected:
  void OnCreate() override;
  void OnFrame() override;
  std::vector<int> MakeResultQueue(int jackpotType) override;
  std::string AnimationFor(const std::string& name, int tier) const override;

 private:
  Routine enableSpaceKey();
  Routine play3WinAni();
  Routine reSet();
  // The two ends of the reset: every item covered at once, and then the board gone.
  void BeginReset();
  void EndReset();
  void showJackpotPopup();
  Routine OpenJackpotPopup();

  SFXAudioClipInfo PickOutroSFX;

  Coins m_winCoin = 0;
  Coins _totalBet = 0;
  int m_type = 0;
  bool m_EnableSpaceKey = false;
  bool m_closing = false;
  std::function<void()> m_OnJackpotPopupCallback;
  std::function<void()> m_OnCompleteCallback;
  Ref<Slot52_JackpotPopup> m_popup;  // While it is open.
  Ref<BroadCastUICongrat> m_broadcastCongrat;
};

// The board's jackpot: the title of its kind, the amount, and share (a signed-in player whose
// jackpot is worth the total bet), collect (any amount) or OK (none). It waits for the player.
class Slot52_JackpotPopup final : public JackpotWinPopup {
 public:
  void Bind(Binder& b) override;

  using JackpotWinPopup::Init;
  void Init(int jackpotType, Coins coin, Coins totalBet, CloseCallback onCloseCallback = {});

  // Called as a close is taken. The popup then stays over the board while it resets.
  std::function<void()> onClosing;

 protected:
  Style GetStyle() const override;
  void OnClosing() override;
  Routine Outro() override;

 private:
  std::vector<Ref<Skeleton>> m_PopupTitle;  // By kind.
};

// The start of a run: its start button, or Space from 1 s on, closes it.
class Slot52_FreeSpinPopup final : public AnnouncementPopup {
 protected:
  Style GetStyle() const override;
};

// Spins added to the run: it closes itself after 3 s, before its timer.
class Slot52_ExtraPopup final : public AnnouncementPopup {
 public:
  static constexpr float kClosesAfter = 3;

 protected:
  Style GetStyle() const override;
};

// The run's win: share for a signed-in player whose run won the total bet, collect for any win,
// OK for none. Space from 1 s on shares as the share button does, whatever the win: a guest
// closes at once, and anyone else posts the run and closes when the post answers.
class Slot52_FreeSpinResult : public ResultPopup {
 public:
  void onSpaceInput() override;

 protected:
  Style GetStyle() const override;
};

// The progressive amounts, in the order of `progs`: the first list at once, then counting.
class Slot52_JackpotHUD final : public JackpotHUD {};

}  // namespace lumora
