/*
 * Turns states written as JSON into an `AnimatorGraph`, and tests a condition against a
 * parameter's value. `ReadState` takes the transitions and the state's own settings out of an
 * object and leaves the rest to the clip's reader. Transitions may lead only to names in the same
 * object, so the animator looks up their targets without a check for null.
 */
#include "platform/animation/animator_graph.h"

#include <algorithm>
#include <sstream>

#include "platform/animation/animator.h"
#include "platform/animation/clip_reader.h"

namespace lumora {
namespace {

constexpr std::string_view kAnyState = "*";

std::string Trimmed(std::string text) {
  // In a text of spaces only, the search gives `npos`, and adding 1 wraps it to 0, so all is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text.erase(0, text.find_first_not_of(' '));
}

// "isOpen", "!isOpen", "level=2", "level!=2", "ratio<1.5" or "ratio>1.5".
Condition ReadCondition(const std::string& text, const ReadContext& context) {
  using enum Condition::Test;
  // The operand stays 0, so "!isOpen" holds while the value is 0, and "isOpen" below while it is
  // anything else.
  if (text.starts_with('!')) return {Trimmed(text.substr(1)), Equal};
  const size_t at = text.find_first_of("=!<>");
  if (at == std::string::npos) return {text, NotEqual};

  constexpr std::pair<std::string_view, Condition::Test> kSigns[] = {
      {"=", Equal}, {"!=", NotEqual}, {"<", Less}, {">", Greater}};
  for (const auto& [sign, test] : kSigns) {
    // A sign needs a name before it and must match right at `at`. In "level!=2" that is the "!",
    // so "=" is passed over and "!=" leaves "2". In "level<=2" the "<" matches but leaves "=2",
    // which is no number, so the text is refused.
    if (at == 0 || text.compare(at, sign.size(), sign) != 0) continue;
    if (const auto operand = ParseNumber(Trimmed(text.substr(at + sign.size())))) {
      return {Trimmed(text.substr(0, at)), test, *operand};
    }
  }
  context.Expected("a condition", text);
}

// `states` holds the names that a transition may lead to.
std::vector<Transition> ReadTransitions(const Json& state, const Json& states,
                                        const ReadContext& context) {
  std::vector<Transition> transitions;
  for (const std::string_view key : {"on", "then"}) {
    const ReadContext at = context.At(key);
    const bool waitsForEnd = key == "then";
    Json targets = state[key];
    // A plain string becomes an object with one member, so the loop below reads both forms.
    if (waitsForEnd && targets.IsString()) targets = JsonObject{{"", targets}};
    if (!targets.IsNull() && !targets.IsObject()) at.Expected("states by condition", targets);

    for (const auto& [when, target] : targets.Members()) {
      if (target.AsString() == kAnyState || !states.Has(target.AsString())) {
        at.Expected("the name of a state", target);
      }
      Transition& transition = transitions.emplace_back();
      transition = {.target = target.AsString(), .waitsForEnd = waitsForEnd};
      std::istringstream conditions(when);
      // "isOpen&level=2" gives two conditions.
      for (std::string text; std::getline(conditions, text, '&');) {
        transition.conditions.push_back(ReadCondition(Trimmed(text), at));
      }
    }
  }
  return transitions;
}

AnimatorState ReadState(const std::string& name, Json value, const Json& states,
                        const ReadContext& context) {
  AnimatorState state{.name = name, .transitions = ReadTransitions(value, states, context)};
  if (value.Has("blend")) ReadField(state.blend, value["blend"], context.At("blend"));
  if (value.Has("clipName")) ReadField(state.clipName, value["clipName"], context.At("clipName"));
  if (value.IsObject()) {
    // What is left must describe the clip alone. `value` is this function's own copy, so the
    // content that the caller reads keeps its keys.
    for (const char* key : {"on", "then", "blend", "clipName"}) value.Erase(key);
  }
  ReadField(state.clip, value, context);
  return state;
}

}  // namespace

bool Condition::HoldsFor(float value) const {
  switch (test) {
    case Test::Equal: return value == operand;
    case Test::NotEqual: return value != operand;
    case Test::Less: return value < operand;
    case Test::Greater: return value > operand;
  }
  return false;
}

void FieldType<AnimatorStates>::Read(AnimatorStates& field, const Json& value,
                                     const ReadContext& context) {
  if (!value.IsObject()) context.Expected("states by name", value);
  AnimatorGraph graph;
  for (const auto& [name, written] : value.Members()) {
    const ReadContext at = context.At(name);
    AnimatorState state = ReadState(name, at.Follow(written), value, at);
    if (name == kAnyState) {
      graph.fromAnyState = std::move(state.transitions);
    } else {
      graph.states.push_back(std::move(state));
    }
  }
  // Without a state there is no graph, even if transitions from any state were written. A graph
  // therefore has a first state, which `Animator::Current` relies on.
  field.graph = graph.states.empty() ? nullptr : std::make_shared<AnimatorGraph>(std::move(graph));
}

}  // namespace lumora
