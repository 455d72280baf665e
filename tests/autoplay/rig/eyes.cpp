/*
 * Reads the scene tree as text and as places to tap. One walk gathers visible texts in tree order,
 * strips their markup and turns picture digits into characters, and the number reader then finds
 * amounts in the result. The other walk gathers nodes that listen to taps and can be hit, from
 * which a tap point is chosen. Nothing is kept between calls, so each answer holds for the scene
 * at that moment.
 */
#include "tests/autoplay/rig/eyes.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/input/pointer.h"
#include "platform/render/world_text.h"
#include "platform/scene/type_name.h"
#include "platform/ui/canvas_state.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/text.h"

namespace lumora::autoplay {
namespace {

constexpr float kLeastVisibleAlpha = 0.05f;
constexpr std::string_view kUnits = "KMBT";

// A number as it is written: the amounts from `least` up to, but without, `least + step`.
struct WrittenAmount {
  // "1.25M" is held as least 1250000 and step 10000, a plain "500" as least 500 and step 1.
  uint64_t least = 0;
  uint64_t step = 1;
};

// False past the end, so callers may ask about `at + 1` without a check of their own. The cast is
// needed because isdigit is undefined for negative char values.
bool IsDigitAt(std::string_view text, size_t at) {
  return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
}

bool IsLetterAt(std::string_view text, size_t at) {
  return at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]));
}

// Reads the number that begins at `at`, and moves past it.
WrittenAmount ReadAmount(std::string_view text, size_t& at) {
  WrittenAmount amount;
  // A comma belongs to the number only when a digit follows: "1,234" is one number, "5, 6" are
  // two.
  for (; IsDigitAt(text, at) || (IsDigitAt(text, at + 1) && text[at] == ','); ++at) {
    if (text[at] != ',') amount.least = amount.least * 10 + (text[at] - '0');
  }
  std::string decimals;
  // A point with no digit after it ends the number, like the full stop of a sentence. Without a
  // unit the decimals are read past but dropped, so "2.50" gives 2.
  if (IsDigitAt(text, at + 1) && text[at] == '.') {
    while (IsDigitAt(text, ++at)) decimals += text[at];
  }
  // The unit must touch the number and have no letter after it: "10K" is ten thousand, while
  // "10Kings" is 10.
  const size_t unit =
      at < text.size() && !IsLetterAt(text, at + 1) ? kUnits.find(text[at]) : kUnits.npos;
  if (unit == kUnits.npos) return amount;

  // Runs once more than the unit's index: K multiplies by 1000 once, M twice.
  for (size_t level = 0; level <= unit; ++level) amount.step *= 1000;
  amount.least *= amount.step;
  // Each decimal narrows the step tenfold. "1.25M" goes from 1000000 to 1200000 with step 100000,
  // then to 1250000 with step 10000. At step 1 the rest is less than a whole and is dropped:
  // "1.2345K" is 1234.
  for (const char digit : decimals) {
    if (amount.step == 1) break;
    amount.step /= 10;
    amount.least += (digit - '0') * amount.step;
  }
  return amount;
}

std::vector<WrittenAmount> AmountsIn(std::string_view text) {
  std::vector<WrittenAmount> amounts;
  for (size_t at = 0; at < text.size();) {
    if (IsDigitAt(text, at)) {
      // Moves `at` by at least the one digit just seen, so the loop comes to an end.
      amounts.push_back(ReadAmount(text, at));
    } else {
      ++at;
    }
  }
  return amounts;
}

// The picture digits of kit/counters/digits, by number and by name.
std::string LetterOfTag(std::string_view tag) {
  // A sprite that stands for no known character becomes a space, which keeps the numbers on both
  // sides apart; a tag that is no sprite vanishes. Number 3 reads as "3", number 10 as a comma,
  // and the name "p" as a plus.
  constexpr std::string_view kByNumber = "sprite=";
  constexpr std::string_view kByName = "sprite name=\"";
  constexpr std::string_view kNumbered = "0123456789,$KBMT.-+/xX ";
  constexpr std::string_view kNames = "cemps";
  constexpr std::string_view kNamed = ",.-+/";

  if (tag.starts_with(kByNumber)) {
    // Starts out of range, since from_chars leaves the value alone when it can read no number, and
    // the tag then reads as a space.
    size_t index = kNumbered.size();
    std::from_chars(tag.data() + kByNumber.size(), tag.data() + tag.size(), index);
    return index < kNumbered.size() ? std::string(1, kNumbered[index]) : " ";
  }
  if (!tag.starts_with(kByName)) return "";
  const std::string_view name = tag.substr(kByName.size());
  // Only names of one character are read: the closing quote must come right after it.
  if (name.find('"') != 1) return " ";
  const size_t named = kNames.find(name.front());
  return {named == kNames.npos ? name.front() : kNamed[named]};
}

bool IsVisible(const WorldText& text) {
  // Fading multiplies up the tree: a text at 0.5 under tints of 0.5 and 0.1 ends at 0.025 and
  // counts as unseen.
  float alpha = text.GetColor().a;
  for (const Node* at = &text.GetNode(); at; at = at->ParentOrNull()) alpha *= TintOn(*at).a;
  return text.IsActiveAndEnabled() && alpha >= kLeastVisibleAlpha;
}

void CollectWritings(const Node& node, std::vector<Writing>& found) {
  // An inactive node cuts off all that is below it.
  if (!node.IsActiveInScene()) return;
  for (const auto& component : node.Components()) {
    if (const auto* text = As<Text>(*component)) {
      // Qualified, because the function for world texts above hides the platform's.
      if (lumora::IsVisible(*text))
        found.push_back({text->GetNode(), WithoutMarkup(text->GetText())});
    } else if (const auto* inWorld = As<WorldText>(*component)) {
      if (IsVisible(*inWorld))
        found.push_back({inWorld->GetNode(), WithoutMarkup(inWorld->GetText())});
    }
  }
  for (const Node* child : node.Children()) CollectWritings(*child, found);
}

bool ListensToTaps(const Node& node) {
  return std::ranges::any_of(node.Components(), [](const auto& component) {
    return AsListening<PointerClickHandler>(*component) ||
           AsListening<PointerPressHandler>(*component);
  });
}

void CollectTappables(Node& node, std::vector<Ref<Node>>& found) {
  if (!node.IsActiveInScene()) return;
  // A listening node that is covered is left out, but its children are still visited. Parents come
  // before children, so the first entry is the outermost in its branch.
  if (ListensToTaps(node) && FindClickPoint(node)) found.emplace_back(node);
  for (Node* child : node.Children()) CollectTappables(*child, found);
}

}  // namespace

std::vector<Writing> WritingsBelow(const Node& root) {
  std::vector<Writing> found;
  CollectWritings(root, found);
  return found;
}

std::string TextBelow(const Node& root) {
  std::string joined;
  for (const Writing& writing : WritingsBelow(root)) {
    joined.append(joined.empty() ? "" : " ").append(writing.text);
  }
  return joined;
}

std::string WithoutMarkup(std::string_view text) {
  std::string plain;
  for (size_t at = 0; at < text.size(); ++at) {
    // A less-than sign opens a tag only before a letter or a slash, and only if the tag is closed
    // later on. In "a < b" it stays as text.
    const bool opensTag =
        text[at] == '<' && (IsLetterAt(text, at + 1) || text.substr(at + 1).starts_with('/'));
    if (const size_t end = opensTag ? text.find('>', at) : text.npos; end != text.npos) {
      plain += LetterOfTag(text.substr(at + 1, end - at - 1));
      at = end;
    } else {
      plain += text[at] == '\n' ? ' ' : text[at];
    }
  }
  return plain;
}

// A format such as "$##,###" writes nothing after the sign for 0.
bool ShowsBareSign(std::string_view text) {
  for (size_t at = text.find('$'); at != std::string_view::npos; at = text.find('$', at + 1)) {
    // Spaces after the sign are skipped: "$ 5" has its number, while "$" alone or "$ won" is bare.
    const size_t next = text.find_first_not_of(' ', at + 1);
    if (next == std::string_view::npos || !std::isdigit(static_cast<unsigned char>(text[next])))
      return true;
  }
  return false;
}

bool ShowsAmount(std::string_view text, uint64_t amount) {
  if (amount == 0 && ShowsBareSign(text)) return true;
  return std::ranges::any_of(AmountsIn(text), [amount](const WrittenAmount& written) {
    // "1.25M" matches 1254999, which is 4999 above its least and within the step of 10000, but not
    // 1260000. The first comparison keeps the unsigned subtraction from wrapping around.
    return amount >= written.least && amount - written.least < written.step;
  });
}

std::optional<uint64_t> FirstAmount(std::string_view text) {
  const std::vector<WrittenAmount> amounts = AmountsIn(text);
  return amounts.empty() ? std::nullopt : std::optional(amounts.front().least);
}

std::string ClassOf(const Component& component) {
  const std::string name = TypeName(typeid(component));
  // Without a colon rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
  return name.substr(name.rfind(':') + 1);
}

std::optional<Vec2> TapPointOf(Node& node) {
  // A node that listens itself answers for itself: if it is covered, no other button is tried.
  if (ListensToTaps(node)) return FindClickPoint(node);
  // A group stands for the first button in it, and a label for the button that it is on.
  if (const std::vector<Ref<Node>> inside = TappablesBelow(node); !inside.empty()) {
    return FindClickPoint(*inside.front());
  }
  // There is a button inside, but none that can be tapped. Going on upwards would tap whatever
  // lies behind the group instead.
  if (node.GetInChildren<PointerClickHandler>()) return std::nullopt;
  for (Node* above = node.ParentOrNull(); above; above = above->ParentOrNull()) {
    if (!ListensToTaps(*above)) continue;
    const std::optional<Vec2> onButton = FindClickPoint(*above);
    const std::optional<Vec2> onNode = FindClickPoint(node);
    // Prefers the label's own spot, but the button must be within reach too. If just the label is
    // covered, the button's point serves.
    return onButton && onNode ? onNode : onButton;
  }
  return FindClickPoint(node);
}

std::vector<Ref<Node>> TappablesBelow(Node& root) {
  std::vector<Ref<Node>> found;
  CollectTappables(root, found);
  return found;
}

}  // namespace lumora::autoplay
