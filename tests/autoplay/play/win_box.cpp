#include "tests/autoplay/play/win_box.h"

#include <fmt/format.h>

#include "tests/autoplay/rig/eyes.h"
#include "tests/autoplay/target.h"

namespace lumora::autoplay {
namespace {

constexpr std::string_view kCaption = "WIN";

}  // namespace

std::string ReadWinBox() {
  std::string text;
  for (const Ref<Node>& box : Class("SlotWinUI").Find()) {
    for (Writing& writing : WritingsBelow(*box)) {
      if (writing.text == kCaption) continue;
      if (!text.empty()) text += ' ';
      text += writing.text;
    }
  }
  return text;
}

std::optional<std::string> WinBoxDiffers(const std::string& text, uint64_t due,
                                         const std::string& when, const std::string& payer) {
  // A box that draws no number shows no amount, not even 0.
  if (FirstAmount(text) && ShowsAmount(text, due)) return std::nullopt;
  return fmt::format("the win box showed {} {}, where {} {}", text.empty() ? "nothing" : text, when,
                     payer, fmt::group_digits(due));
}

}  // namespace lumora::autoplay
