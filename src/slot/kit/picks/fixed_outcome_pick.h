#pragma once

#include <optional>
#include <vector>

// A pick whose outcome was fixed before the player chose. While it is offered the first pick
// counts and later ones are ignored; the chosen option reveals the outcome, and the options passed
// over reveal decoys in their order.
//
//   m_pick.Offer(kCats);
//   if (const std::optional<int> cat = m_pick.Take(tapped)) Reveal(*cat);  // Once per offer.
//   for (const int other : m_pick.PassedOver()) ShowDecoy(other);
namespace lumora {

class FixedOutcomePick {
 public:
  // Options are numbered from 0.
  void Offer(int options);
  void Withdraw() { m_offered = false; }
  bool IsOffered() const { return m_offered; }

  // The option taken; none when nothing is offered or there is no such option. It ends the offer.
  std::optional<int> Take(int option);
  // The same for one drawn at random, as a key press or a timer picks.
  std::optional<int> TakeAtRandom();

  // Of the last offer: the chosen option, if any, and the others from the first.
  std::optional<int> chosen() const { return m_chosen; }
  std::vector<int> PassedOver() const;

 private:
  int m_options = 0;
  bool m_offered = false;
  std::optional<int> m_chosen;
};

}  // namespace lumora
