/*
 * Adds a count, negative to take gems away, to the current user's observable balance.
 */
#include "features/common/gem_stake.h"

#include "app/core/lumora.h"
#include "app/net/user/user.h"

namespace lumora {

void AddGems(int gems) {
  Observable<int>& balance = User::Me().Gem;
  balance.Set(static_cast<int>(int64_t{balance.Get()} + gems));
}

}  // namespace lumora
