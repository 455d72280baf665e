#pragma once

#include "platform/base/enum_names.h"

namespace lumora {

// The key under which the popup stack keeps a popup. Inside a popup's class, where the field of
// that name hides it, write `lumora::PopupType`.
enum class PopupType {
  None = 0,
  FBConnect = 1,
  FreeGift = 2,
  DailyBonus = 4,
  DailySpin = 5,
  LuckyBonus = 10,
  WelcomeGift = 15,
  WelcomeBackBonus = 20,
  VIP = 25,
  VIP_CONGRAT = 26,
  Inbox = 35,
  Profile = 40,
  ProfileModify = 41,
  Setting = 42,
  Friends = 45,
  Bonus = 50,
  Vault = 55,
  PuzzleRemind = 65,
  Alert = 80,
  PurchaseAlert = 81,
  Notice = 83,
  NeedHelp = 85,
  NeedHelpQuestion = 86,
  Shop = 90,
  FirstPurchase = 91,
  ReserveNewSlot = 92,
  SlotWinDefault = 100,
  BROADCAST = 101,
  SlotJackpotDefault = 102,
  SlotCoinDefault = 103,
  LuckyYou = 104,
  SlotFreespinGift = 105,
  SlotFreespinResultGift = 106,
  Bingo = 1000,
  Puzzle = 1001,
  Challenge = 1005,
  StampCollection = 1006,
  StampReceive = 1007,
  GemExchange = 1010,
  LuckyBall = 1011,
  LuckySpin = 1012,
  LuckyBox = 1013,
  LuckyMachine = 1014,
  MegaWheel = 1020,
  HighBetSelector = 1021,
  LinkGameStart = 1030,
  LinkJackpotStart = 1031,
  LinkJackpotCong = 1032,
  LinkJackpotResult = 1033,
  LinkJackpotHelp = 1034,
  NativeAlert = 2000,
  NativeDialog = 2001,
  RateUS = 2002,
  UserDefined = 9000,
  Loading = 10000,
};

// Lets `EnumName` and templates know the types that lie beyond the range they see by themselves.
template <>
const std::vector<detail::Enumerator>& detail::Enumerators<PopupType>();

}  // namespace lumora
