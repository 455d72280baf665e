/*
 * Checks how the counters write numbers and how they run to a target over time. The format tests
 * call static functions directly; the others build a canvas with one counter of each kind and
 * advance it in game time. The events of the plain number counter are logged in one string, "A"
 * for EventAnimated and "C" for EventComplete, so a single comparison covers their order and
 * count.
 */
#include "app/framework/counters/instant_win_coin_hud_image.h"
#include "app/framework/counters/jackpot_count.h"
#include "app/framework/counters/sprite_number_count.h"
#include "tests/support/screenshot.h"
#include "tests/support/ui_test.h"

namespace lumora {
namespace {

TEST(NumberFormats, Units) {
  EXPECT_EQ(NumberCount::ToUnit(999), "999");
  EXPECT_EQ(NumberCount::ToUnit(1000), "1.00K");
  EXPECT_EQ(NumberCount::ToUnit(1150), "1.15K");
  EXPECT_EQ(NumberCount::ToUnit(-1500), "-1.50K");
  // Decimals are cut and not rounded, otherwise this would read 2.00M.
  EXPECT_EQ(NumberCount::ToUnit(1'999'999), "1.99M");
  // T is the largest unit, so beyond it the number itself grows and gets commas.
  EXPECT_EQ(NumberCount::ToUnit(2'000'000'000'000'000), "2,000T");
  // The fifth argument caps the unit. With 2 the value stops at M, though it exceeds a billion;
  // with 0, as in the next line, no unit is used.
  EXPECT_EQ(NumberCount::ToUnit(5'000'500'000, 1000, 2, 0, 2, '#'), "5,000.50M");
  EXPECT_EQ(NumberCount::ToUnit(5'000'000, 1000, 2, 0, 0), "5,000,000");
  EXPECT_EQ(NumberCount::ToUnit(50'000, 1000, 2, 2), "50,000");
  EXPECT_EQ(NumberCount::ToUnit(1500, 1000, 2, 0, 4, '#'), "1.5K");
  EXPECT_EQ(NumberCount::ToUnit(1500, 1000, 0), "1K");

  // With the last argument true, a value with a single leading digit moves to the next smaller
  // unit: 1.50M becomes 1,500K, while 15.00M stays. The cut to two decimals still shows, as 2.349
  // billion reads 2,340M.
  const std::pair<int64_t, const char*> pretty[] = {
      {1500, "1,500"}, {1'500'000, "1,500K"}, {2'349'000'000, "2,340M"}, {15'000'000, "15.00M"}};
  for (const auto& [value, text] : pretty) {
    EXPECT_EQ(NumberCount::ToUnit(value, 1000, 2, 0, 4, '0', true), text);
  }
}

TEST(NumberFormats, DigitLimitsAndCommas) {
  EXPECT_EQ(NumberCount::ToUnitMaxdigits(999'999, 6, true), "999,999");
  EXPECT_EQ(NumberCount::ToUnitMaxdigits(1'234'567, 6, true), "1,234K");
  // In thousands this would be 1000000K, seven digits and still over the limit of six, so it goes
  // on to M.
  EXPECT_EQ(NumberCount::ToUnitMaxdigits(1'000'000'000, 6, false), "1000M");
  EXPECT_EQ(NumberCount::ToUnitMaxdigits(UINT64_MAX, 3, false), "18446744T");
  EXPECT_EQ(NumberCount::ToUnitMaxdigits(UINT64_MAX, 19, false), "18446744073709551615");
  // ToComma rounds, unlike the unit formats.
  EXPECT_EQ(NumberCount::ToComma(1234.5), "1,235");
}

class Counters : public UiTest {
 protected:
  // The counters below are initialized before this body runs, so their events can be subscribed to
  // here.
  Counters() {
    m_number->EventAnimated.Subscribe(this, [this] { m_events += "A"; });
    m_number->EventComplete.Subscribe(this, [this] { m_events += "C"; });
  }

  // Must stay above the references, which are looked up in it.
  Node& m_canvas = BuildCanvas(R"(
    {"name": "Back", "anchor": "stretch", "components": {"Image": {"color": "#2a0f5c"}}},
    {"name": "Number", "extends": "kit/counters/number", "position": [0, 280]},
    {"name": "Jackpot", "extends": "kit/counters/jackpot", "position": [0, 170]},
    {"name": "Sprites", "extends": "kit/counters/sprite_number", "position": [0, 50]},
    {"name": "Images", "extends": "kit/counters/image_number", "position": [0, -70]},
    {"name": "Hud", "extends": "kit/counters/instant_win_image", "position": [0, -230]})");
  Ref<NumberCount> m_number = m_canvas.Find("Number")->Get<NumberCount>();
  Ref<JackpotCount> m_jackpot = m_canvas.Find("Jackpot")->Get<JackpotCount>();
  Ref<SpriteNumberCount> m_sprites = m_canvas.Find("Sprites")->Get<SpriteNumberCount>();
  Ref<AnimatedNumberCountImage> m_images = m_canvas.Find("Images")->Get<AnimatedNumberCountImage>();
  Ref<InstantWinCoinHUDImage> m_hud = m_canvas.Find("Hud")->Get<InstantWinCoinHUDImage>();
  std::string m_events;
};

TEST_F(Counters, ANumberWaitsItsDelayAndCountsDownToExactlyItsTarget) {
  m_number->SetNumber(1000, false);
  m_number->delay = 1;
  m_number->SetNumber(0, 1);
  RunFor(0.9);
  EXPECT_EQ(m_number->GetText(), "1,000");
  // This "C" comes from the first SetNumber, which sets its value without an animation and
  // completes at once.
  EXPECT_EQ(m_events, "C");
  RunFor(0.6);
  // After 1.5 seconds the delay of 1 is over and half of the one-second count is done. CurrentNum
  // follows the count, while GetNumber already gives the target.
  EXPECT_NEAR(m_number->CurrentNum, 500, 40);
  EXPECT_EQ(m_number->GetNumber(), 0u);
  RunFor(0.6);
  EXPECT_EQ(m_number->GetText(), "0");
  EXPECT_EQ(m_events, "CAC");
}

TEST_F(Counters, SkippingCompletesButDeactivationOnlyWrites) {
  m_number->SetNumber(100, true);
  m_number->Skip();
  // Nothing runs any more, so the second Skip must not add another "C".
  m_number->Skip();
  m_number->SetNumber(200, true);
  // Deactivation writes the target 200 but fires no event.
  m_number->SetNodeActive(false);
  EXPECT_EQ(m_number->GetText(), "200");
  EXPECT_EQ(m_events, "C");

  // Set while the node is inactive, the count still runs after activation: one of two seconds
  // takes it from 200 to 300.
  m_number->SetNumber(400, 2);
  m_number->SetNodeActive(true);
  RunFor(1);
  EXPECT_NEAR(m_number->CurrentNum, 300, 5);
}

TEST_F(Counters, AJackpotCreepsUnlessPaused) {
  m_jackpot->Pause();
  // Progress starts the counter despite the Pause before it, 9,999 below the target.
  m_jackpot->Progress(10'000'000, 0.01f);
  EXPECT_EQ(m_jackpot->GetText(), "9,990,001");
  RunFor(2);
  const uint64_t reached = m_jackpot->GetNumber();
  EXPECT_GE(reached, 9'990'004u);
  EXPECT_LE(reached, 9'990'021u);
  m_jackpot->Pause();
  RunFor(2);
  EXPECT_EQ(m_jackpot->GetNumber(), reached);
  m_jackpot->Resume();
  Step();
  // The first step after Resume adds one, so the paused seconds are not made up for.
  EXPECT_EQ(m_jackpot->GetNumber(), reached + 1);
}

TEST_F(Counters, PictureDigitsAreWrittenAsTags) {
  m_sprites->numberFormat = NumberCount::NumberFormat::UNIT;
  m_sprites->SetNumber(1500, false);
  // Each digit becomes the sprite with its own index.
  EXPECT_EQ(m_sprites->GetText(), "<sprite=1><sprite=5><sprite=0><sprite=12>");
  m_sprites->useGray = true;
  m_sprites->SetZero();
  EXPECT_EQ(m_sprites->GetText(), "<sprite=0 color=#494949>");

  m_images->SetNumber(-12, false);
  // In its initial format this counter shows 0 for a negative number. NORMAL below writes the
  // minus as the picture "m", after the prefix.
  EXPECT_EQ(m_images->GetText(), R"(<sprite name="0">)");
  m_images->m_NumberFormat = AnimatedNumber::NumberFormat::NORMAL;
  m_images->m_ImagePrefix = "€";
  m_images->SetNumber(-1, true);
  RunFor(1);
  EXPECT_EQ(m_images->GetText(), R"(<sprite name="€"><sprite name="m"><sprite name="1">)");
  EXPECT_TRUE(m_images->inRunning());
}

TEST_F(Counters, ThePictureHudKeepsItsOwnTimes) {
  // The 5 passed here does not set how long the HUD stays: it is still shown after 1.9 seconds and
  // gone after 2.1.
  m_hud->ShowInstantWinCoins(500, 5);
  m_number->SetNumber(1'250'400, 1);
  m_jackpot->Progress(88'000'000, 0.01f);
  m_sprites->SetNumber(1'234'567'890, false);
  m_images->SetText("3/10 +2.5x");
  RunFor(0.6);
  Shot("counters");
  EXPECT_EQ(m_hud->m_InstantWinCoinsText->GetText(),
            R"(<sprite name="5"><sprite name="0"><sprite name="0">)");
  RunFor(1.3);
  EXPECT_TRUE(m_hud->GetNode().IsActiveSelf());
  RunFor(0.2);
  EXPECT_FALSE(m_hud->GetNode().IsActiveSelf());
}

}  // namespace
}  // namespace lumora
