/*
 * Enters each listed high-roller kind and checks the dynamic type of the machine that results. The
 * kind and a check for its class travel together as the test's parameter; `Enter` from the fixture
 * builds the machine from its template, and the check is then run on it. A new edition needs its
 * header and one more entry in the list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "games/slot01/slot1.h"
#include "games/slot04/slot4.h"
#include "games/slot06/slot6.h"
#include "games/slot09/slot9.h"
#include "games/slot11/slot11.h"
#include "games/slot13/slot13.h"
#include "games/slot14/slot14.h"
#include "games/slot15/slot15.h"
#include "games/slot16/slot16.h"
#include "games/slot17/slot17.h"
#include "games/slot23/slot23.h"
#include "games/slot60/slot60.h"
#include "games/slot61/slot61.h"
#include "games/slot62/slot62.h"
#include "games/slot63/slot63.h"
#include "tests/games/game_test.h"

namespace lumora {
namespace {

// Each high-roller edition plays a class of its own, named for its kind, which its game's template
// names for it.
struct Edition {
  int kind;
  // The classes differ in type, but a suite has a single parameter type, so the class is hidden
  // behind a function.
  std::function<bool(SlotMachine&)> isItsClass;

  // GoogleTest finds this by argument lookup and prints the kind in failures instead of the
  // object's bytes.
  friend void PrintTo(const Edition& edition, std::ostream* out) { *out << edition.kind; }
};

template <class T>
bool Is(SlotMachine& machine) {
  // The cast also accepts a class derived from `T`, but gives null for a machine that is merely
  // one of its base classes.
  return dynamic_cast<T*>(&machine) != nullptr;
}

class EditionsTest : public GameTest, public testing::WithParamInterface<Edition> {};

TEST_P(EditionsTest, PlaysItsOwnClass) {
  Enter(GetParam().kind);
  // Stops here if entering failed, since the next line dereferences the machine.
  ASSERT_TRUE(m_machine);
  EXPECT_TRUE(GetParam().isItsClass(*m_machine));
}

INSTANTIATE_TEST_SUITE_P(Games, EditionsTest,
                         testing::Values(Edition{1001, Is<Slot1001>}, Edition{1004, Is<Slot1004>},
                                         Edition{1006, Is<Slot1006>}, Edition{1009, Is<Slot1009>},
                                         Edition{1011, Is<Slot1011>}, Edition{1013, Is<Slot1013>},
                                         Edition{1014, Is<Slot1014>}, Edition{1015, Is<Slot1015>},
                                         Edition{1016, Is<Slot1016>}, Edition{1017, Is<Slot1017>},
                                         Edition{1023, Is<Slot1023>}, Edition{1060, Is<Slot1060>},
                                         Edition{1061, Is<Slot1061>}, Edition{1062, Is<Slot1062>},
                                         Edition{1063, Is<Slot1063>}),
                         [](const testing::TestParamInfo<Edition>& info) {
                           // Test names must be unique, so a kind can be listed once; 1001 becomes
                           // "Kind1001".
                           return "Kind" + std::to_string(info.param.kind);
                         });

}  // namespace
}  // namespace lumora
