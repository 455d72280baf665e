#pragma once

#include <array>
#include <vector>

#include "platform/base/coins.h"
#include "platform/scene/node.h"

namespace lumora {

class Animator;
class JackpotCount;

// The jackpot display of a high-roller group. Amounts come in the order grand, major, minor, mini.
class LobbyLoungeHighItemJackpot final : public Component {
 public:
  enum class JackpotStyle { Link, Single };

  void Bind(Binder& b) override;

  // Both ignore an empty list.
  void SetLinkJackpot(const std::vector<Coins>& jackpots);
  void SetSingleJackpot(const std::vector<Coins>& jackpots);

  void Active() { Show(!_jackpots.empty()); }
  void Deactive() { Show(false); }
  void PauseJackpot() { SetRunning(false); }
  void ResumeJackpot() { SetRunning(true); }

 private:
  void OnCreate() override;
  std::array<Ref<JackpotCount>, 4> Counters() const { return {_grand, _major, _minor, _mini}; }
  void Show(bool shown);
  void SetRunning(bool running);

  // Each is optional.
  Ref<JackpotCount> _grand;
  Ref<JackpotCount> _major;
  Ref<JackpotCount> _minor;
  Ref<JackpotCount> _mini;
  Ref<Animator> _anim;

  JackpotStyle _jackpotStyle = JackpotStyle::Link;
  std::vector<Coins> _jackpots;
};

}  // namespace lumora
