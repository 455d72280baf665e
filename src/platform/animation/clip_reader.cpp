/*
 * Reads the ways in which a clip may be written into `Keyframes`, with keys grouped by node path
 * and channel and sorted by time. Reading goes in two steps, because keys may be spread over a
 * length that is known only at the end. First the parts and stock motions fill `m_keys` and raise
 * `m_naturalLength`; then the length is settled, and `Place` and `ReadEvents` give keys and events
 * their final times. A stock motion is itself read as a clip, by a reader of its own.
 */
#include "platform/animation/clip_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/scene/node.h"

namespace lumora {
namespace {

constexpr Ease kDefaultEase = Ease::InOutSine;
constexpr float kDefaultLength = 1;
// Each repeat copies all keys of the motion, so this bounds the size of a clip.
constexpr float kMostRepeats = 1000;

using Values = std::vector<std::pair<Channel, float>>;

template <class T>
T Read(const Json& value, const ReadContext& context) {
  T read{};
  ReadField(read, value, context);
  return read;
}

Values FromChannel(Channel first, std::initializer_list<float> numbers) {
  Values values;
  // Counts up from the first channel, so it relies on the order in `Channel`: red, green and blue,
  // for one, must follow each other.
  for (int channel = static_cast<int>(first); const float number : numbers) {
    values.emplace_back(static_cast<Channel>(channel++), number);
  }
  return values;
}

bool IsProperty(std::string_view key) {
  return key == "x" || key == "y" || key == "position" || key == "rotation" || key == "scale" ||
         key == "alpha" || key == "color" || key == "active";
}

Values ReadValues(std::string_view property, const Json& value, const ReadContext& context) {
  if (property == "x") return {{Channel::X, Read<float>(value, context)}};
  if (property == "y") return {{Channel::Y, Read<float>(value, context)}};
  if (property == "alpha") return {{Channel::Alpha, Read<float>(value, context)}};
  if (property == "active") return {{Channel::Active, Read<bool>(value, context) ? 1.0f : 0.0f}};
  if (property == "color") {
    const auto color = Read<Color>(value, context);
    return FromChannel(Channel::Red, {color.r, color.g, color.b});
  }

  const auto vector = Read<Vec3>(value, context);
  if (property == "position") {
    // A list is always read as one value for each key. [10, 20] would be two keys with a number
    // each and is refused; [[0, 0], [10, 20]] is two positions.
    if (!value.IsArray()) context.Expected("[x, y] for each key", value);
    return FromChannel(Channel::X, {vector.x, vector.y});
  }
  if (property == "scale") return FromChannel(Channel::ScaleX, {vector.x, vector.y});
  // A plain number turns about z alone.
  if (value.IsNumber()) return FromChannel(Channel::RotationX, {0, 0, vector.z});
  return FromChannel(Channel::RotationX, {vector.x, vector.y, vector.z});
}

// A stock motion as a clip names it: "pulse 0.5 x3 after 1", or "pulse loop".
struct Cue {
  std::string motion;
  std::optional<float> seconds;
  float after = 0;
  int times = 1;
  bool loops = false;
};

Cue ReadCue(const std::string& text, const ReadContext& context) {
  const auto number = [&](std::string_view word) {
    const std::optional<float> parsed = ParseNumber(word);
    if (!parsed || *parsed < 0) context.Fail("cannot read the motion \"" + text + "\"");
    return *parsed;
  };
  Cue cue;
  std::istringstream words(text);
  words >> cue.motion;
  for (std::string word; words >> word;) {
    if (word == "loop") {
      cue.loops = true;
    } else if (word == "after") {
      // With nothing after it, the read fails and `word` is still "after", which `number` refuses.
      words >> word;
      cue.after = number(word);
    } else if (word.starts_with('x')) {
      // Clamped before the cast, so a huge number can't overflow the int. "x0" plays once, and
      // "x2.5" twice.
      cue.times = static_cast<int>(std::clamp(number(word.substr(1)), 1.0f, kMostRepeats));
    } else {
      cue.seconds = number(word);
    }
  }
  return cue;
}

class ClipReader {
 public:
  Keyframes ReadClip(const Json& value, const ReadContext& context) {
    if (value.IsNumber()) {
      m_length = Read<float>(value, context);
    } else if (value.IsObject()) {
      ReadMembers(value, context);
    } else {
      ReadPart("", value, kDefaultEase, context);
    }
    // A written length wins over the natural one, also when it is 0 or shorter than the keys need.
    // Keys and events come after this, as both may depend on it.
    m_clip.length = m_length.value_or(m_naturalLength);
    if (m_clip.length < 0) context.Fail("a length cannot be negative");
    for (const DraftKey& key : m_keys) Place(key);
    ReadEvents(value["events"], context.At("events"));
    return std::move(m_clip);
  }

 private:
  // Its time is `key.time` and then `share` of what is left of the clip, whose length may not be
  // known before all is read.
  struct DraftKey {
    std::string path;
    Channel channel;
    Keyframes::Key key;
    float share = 0;
  };

  void ReadMembers(const Json& clip, const ReadContext& context) {
    // Read ahead of the members, so it holds for them wherever "ease" stands in the object.
    const Ease ease = EaseOf(clip, kDefaultEase, context);
    for (const auto& [key, value] : clip.Members()) {
      const ReadContext at = context.At(key);
      if (key == "length") {
        m_length = Read<float>(value, at);
      } else if (key == "loop") {
        m_clip.loops = Read<bool>(value, at);
      } else if (key != "events" && !ReadPartMember("", key, value, ease, at)) {
        // What is neither a setting nor a property must be the path of a node. It can be checked
        // only if the context has one, which `AddStockMotion` leaves out.
        if (context.node && !context.node->Find(key)) at.Fail("there is no such node or property");
        ReadPart(key, at.Follow(value), ease, at);
      }
    }
  }

  static Ease EaseOf(const Json& object, Ease otherwise, const ReadContext& context) {
    return object.Has("ease") ? Read<Ease>(object["ease"], context.At("ease")) : otherwise;
  }

  void ReadPart(const std::string& path, const Json& part, Ease ease, const ReadContext& context) {
    if (part.IsString()) return AddStockMotion(path, ReadCue(part.AsString(), context), context);
    if (!part.IsArray() && !part.IsObject()) context.Expected("a motion or keys", part);
    for (const Json& each : part.Items()) ReadPart(path, each, ease, context);
    for (const auto& [key, value] : part.Members()) {
      if (!ReadPartMember(path, key, value, EaseOf(part, ease, context), context.At(key))) {
        context.At(key).Fail("there is no such property");
      }
    }
  }

  bool ReadPartMember(const std::string& path, const std::string& key, const Json& value, Ease ease,
                      const ReadContext& context) {
    if (key == "play") ReadPart(path, context.Follow(value), ease, context);
    if (IsProperty(key)) ReadKeys(path, key, value, ease, context);
    // "ease" is accepted without being read, as the callers have already done that.
    return key == "play" || key == "ease" || IsProperty(key);
  }

  void ReadKeys(const std::string& path, const std::string& property, const Json& keys, Ease ease,
                const ReadContext& context) {
    const auto add = [&](const Json& value, float time, float share) {
      for (const auto& [channel, number] : ReadValues(property, value, context)) {
        m_keys.push_back({path, channel, {time, number, ease}, share});
      }
      // Keys placed by share have no time of their own yet, so they ask for the default length.
      // Others need the clip to last until their time.
      m_naturalLength = std::max(m_naturalLength, share > 0 ? kDefaultLength : time);
    };
    if (!keys.IsArray() && !keys.IsObject()) add(keys, 0, 0);
    for (size_t i = 0; i < keys.Items().size(); ++i) {
      // Three items get the shares 0, 0.5 and 1. The first is set apart because a single item
      // would divide 0 by 0.
      add(keys[i], 0, i == 0 ? 0 : static_cast<float>(i) / static_cast<float>(keys.Size() - 1));
    }
    for (const auto& [time, value] : keys.Members()) add(value, ReadTime(time, context), 0);
  }

  void AddStockMotion(const std::string& path, const Cue& cue, const ReadContext& context) {
    const Keyframes stock =
        ReadKeyframes(context.Follow("@kit/motions#" + cue.motion), {.where = context.where});
    // Also keeps the division by `stock.length` below from being one by 0.
    if (stock.length <= 0) context.Fail("there is no motion \"" + cue.motion + "\"");
    const auto times = static_cast<float>(cue.times);
    // "pulse 0.5 x3 after 1" needs 1 + 0.5 * 3 = 2.5 seconds. Without a number, the motion's own
    // length counts for each repeat.
    m_naturalLength =
        std::max(m_naturalLength, cue.after + cue.seconds.value_or(stock.length) * times);
    m_clip.loops |= cue.loops;

    for (const Keyframes::Part& part : stock.parts) {
      for (const Keyframes::Line& line : part.lines) {
        for (int lap = 0; lap < cue.times; ++lap) {
          for (Keyframes::Key key : line.keys) {
            // Counts in laps: a key 1 second into a motion of 2 is at 1.5 in the second lap. With
            // 0.5 seconds a lap and a start after 1, that is 1.75 seconds. Without seconds, the
            // key gets a share instead, 1.5 / 3 = 0.5 for three laps, so that the repeats fill the
            // clip.
            const float laps = static_cast<float>(lap) + key.time / stock.length;
            key.time = cue.after + cue.seconds.value_or(0) * laps;
            m_keys.push_back({path, line.channel, key, cue.seconds ? 0 : laps / times});
          }
        }
      }
    }
  }

  void Place(DraftKey draft) {
    // In a clip of 3 seconds, a key with time 1 and share 0.5 lands at 1 + 2 * 0.5 = 2. The limit
    // of 0 keeps a key that starts past the end from being moved back.
    draft.key.time += std::max(m_clip.length - draft.key.time, 0.0f) * draft.share;

    auto& parts = m_clip.parts;
    auto part = std::ranges::find(parts, draft.path, &Keyframes::Part::path);
    if (part == parts.end()) part = parts.insert(part, {.path = draft.path});
    auto line = std::ranges::find(part->lines, draft.channel, &Keyframes::Line::channel);
    if (line == part->lines.end()) line = part->lines.insert(line, {.channel = draft.channel});
    InsertByTime(line->keys, draft.key);
  }

  void ReadEvents(const Json& events, const ReadContext& context) {
    if (!events.IsNull() && !events.IsObject()) context.Expected("events by their time", events);
    for (const auto& [when, what] : events.Members()) {
      const float time = when == "end" ? m_clip.length : ReadTime(when, context);
      if (time > m_clip.length) context.At(when).Fail("the clip is over by then");
      // A plain value names one event without an argument; an object can name several for the same
      // time, each with its argument.
      if (!what.IsObject()) InsertByTime(m_clip.events, {time, Read<std::string>(what, context)});
      for (const auto& [name, argument] : what.Members()) {
        InsertByTime(m_clip.events, {time, name, argument});
      }
    }
  }

  static float ReadTime(const std::string& text, const ReadContext& context) {
    const std::optional<float> time = ParseNumber(text);
    if (!time || *time < 0) context.Expected("a time in seconds", text);
    return *time;
  }

  template <class T>
  static void InsertByTime(std::vector<T>& list, const T& item) {
    // Goes in behind items of the same time, which keeps them in reading order. Where two laps
    // meet, the last key of one must stay before the first of the next.
    list.insert(std::ranges::upper_bound(list, item.time, {}, &T::time), item);
  }

  Keyframes m_clip;
  std::vector<DraftKey> m_keys;
  std::optional<float> m_length;
  float m_naturalLength = 0;
};

}  // namespace

Keyframes ReadKeyframes(const Json& value, const ReadContext& context) {
  return ClipReader().ReadClip(value, context);
}

std::optional<float> ParseNumber(std::string_view text) {
  float number = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  // `from_chars` stops at the first character that doesn't fit, so "1.5s" is caught by its end. It
  // takes no leading space or plus sign, but does read "inf" and "nan", which is why the result
  // must be finite.
  if (error != std::errc() || end != text.end() || !std::isfinite(number)) return {};
  return number;
}

}  // namespace lumora
