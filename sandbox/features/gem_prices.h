#pragma once

#include <span>

#include "sandbox/core/features.h"

namespace lumora::sandbox {

// What a turn of a gem game costs. Its store product is just the gems for that turn.
struct GemPrice {
  int gems = 0;
  double amount = 0;  // In dollars.
  const char* productID = "";
};

void SellGems(Features& features, std::span<const GemPrice> prices, const char* inboxCategory);

// As the "info" of a game's query.
JsonArray Describe(std::span<const GemPrice> prices);

// Takes the gems of the price that the request's "spinType" names, and returns that index.
size_t PayForTurn(Call& call, std::span<const GemPrice> prices, const char* reason);

}  // namespace lumora::sandbox
