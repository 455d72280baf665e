/*
 * Accepts one pick per offer: Offer opens it, the first valid Take closes it, and PassedOver lists
 * the rest.
 */
#include "slot/kit/picks/fixed_outcome_pick.h"

#include "platform/scene/random.h"

namespace lumora {

void FixedOutcomePick::Offer(int options) {
  m_options = options;
  m_offered = options > 0;
  m_chosen.reset();
}

std::optional<int> FixedOutcomePick::Take(int option) {
  // A number out of range is refused without ending the offer.
  if (!m_offered || option < 0 || option >= m_options) return std::nullopt;
  m_offered = false;
  m_chosen = option;
  return option;
}

std::optional<int> FixedOutcomePick::TakeAtRandom() { return Take(Random::Range(0, m_options)); }

std::vector<int> FixedOutcomePick::PassedOver() const {
  std::vector<int> others;
  if (!m_chosen) return others;
  // Of 4 options with option 1 chosen, this gives 0, 2 and 3.
  for (int option = 0; option < m_options; ++option) {
    if (option != *m_chosen) others.push_back(option);
  }
  return others;
}

}  // namespace lumora
