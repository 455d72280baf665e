#pragma once

#include <string>

namespace lumora {

// What a store product is sold for.
enum class ShopCategory {
  Normal = 0,
  HighRoller = 1,
  Sale = 2,
  FirstPurchase = 12,
  Vault = 20,
  LuckyMachine = 30,
  LuckySpin = 31,
  LuckyBox = 32,
  DailySpin = 40,
  Bingo = 50,
};

// A product's `category`: the name, or the number of one that has no name.
std::string CategoryText(ShopCategory category);

}  // namespace lumora
