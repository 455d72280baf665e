#pragma once

#include <optional>
#include <string>

#include "app/core/countdown/remain_time_checker.h"
#include "platform/events/event.h"

namespace lumora {

// Writes one of the application's countdowns into the `Text` on its node, as "26:03:09". It goes on
// while the node is hidden, until `Stop`. Its template is "kit/features/countdown".
class CountdownLabel final : public Component {
 public:
  void Bind(Binder& b) override;

  // From the countdown's next second on. `onEnd` runs whenever it runs out; the label shows zeros.
  void Listen(RemainTimeType type, Callback<> onEnd = {});
  // Shows the countdown as it stands. When there is none, that counts as its end.
  void Refresh();
  // Sets the countdown, listens and refreshes.
  void Start(RemainTimeType type, int seconds, Callback<> onEnd = {});
  // Stops listening. The countdown runs on for the other screens.
  void Stop();

  void Show(int seconds);
  std::string Format(int seconds) const;

  std::string separator = ":";
  bool dropsDays = false;  // The hours go up to 23 only.
  Event<int> onTick;       // The seconds that are left, each time a running countdown is shown.

 private:
  void Update(const Remaintime* countdown);

  std::optional<RemainTimeType> m_type;
  Callback<> m_onEnd;
};

}  // namespace lumora
