/*
 * Plays a graph of states frame by frame. `Advance` moves the current stay on, and any stay
 * blending in, calls behaviours and event handlers, takes a due transition and poses the rig. When
 * nothing more would change by itself it returns false and notes the time in `m_asleepSince`, from
 * which `Current` works out the time slept; calls that change something go through `Rouse` first.
 * Handlers may call back into the animator, so `SwitchTo` counts in `m_switches`, and callers
 * compare that count before they go on.
 */
#include "platform/animation/animator.h"

#include <algorithm>

#include "platform/animation/animator_graph.h"
#include "platform/animation/rig.h"
#include "platform/base/log.h"
#include "platform/scene/clock.h"
#include "platform/templates/binder.h"

namespace lumora {

namespace {

// Never goes down. `Tell` compares it with the count at which a node was found to have no
// behaviour; both start at 0, so no node is searched before the first behaviour exists.
uint64_t g_behavioursMade = 0;

}  // namespace

LUMORA_COMPONENT(Animator);

StateBehaviour::StateBehaviour() { ++g_behavioursMade; }

void StateBehaviour::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("state", state);
}

Animator::Animator() : Animated(static_cast<Component&>(*this)) {}

void Animator::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("states", m_states);
  b.Field("parameters", m_declared);
  b.Field("speed", m_speed);
}

void Animator::SetTrigger(std::string_view name) { Set(name, {ParameterType::Trigger, 1}); }

void Animator::ResetTrigger(std::string_view name) { Set(name, {ParameterType::Trigger, 0}); }

void Animator::SetBool(std::string_view name, bool value) {
  Set(name, {ParameterType::Bool, value ? 1.0f : 0.0f});
}

void Animator::SetInteger(std::string_view name, int value) {
  Set(name, {ParameterType::Integer, static_cast<float>(value)});
}

void Animator::SetFloat(std::string_view name, float value) {
  Set(name, {ParameterType::Float, value});
}

bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }

int Animator::GetInteger(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

float Animator::GetFloat(std::string_view name) const { return ValueOf(name).value; }

bool Animator::HasParameter(std::string_view name, ParameterType type) const {
  const std::optional<Parameter> declared = Declared(name);
  return declared && declared->type == type;
}

void Animator::Play(std::string_view state, float normalizedTime) {
  const auto found = FindState(state);
  PlayFromSeconds(state, found ? found->clip.Length() * normalizedTime : 0);
}

void Animator::PlayFromSeconds(std::string_view state, float seconds) {
  const auto found = FindState(state);
  if (!found) return LogWarning(GetNode().Path() + " has no state \"" + std::string(state) + "\"");
  // The time slept has to go to the old stay first. With `m_asleepSince` still set, the new stay
  // would be credited with that sleep. Behaviours hear of the entering in the next `Advance`, not
  // here.
  Rouse();
  SwitchTo({.state = found, .time = std::max(seconds, 0.0f)});
}

StateInfo Animator::CurrentState() const { return InfoOf(Current()); }

std::optional<StateInfo> Animator::NextState() const {
  return m_next ? std::optional(InfoOf(*m_next)) : std::nullopt;
}

bool Animator::IsIn(std::string_view state) const { return Current().state->name == state; }

bool Animator::HasStates() const { return m_states.graph != nullptr; }

bool Animator::HasState(std::string_view state) const { return HasStates() && FindState(state); }

float Animator::ClipLength(std::string_view name) const {
  if (const auto state = FindState(name)) return state->clip.Length();
  const auto& states = m_states.graph->states;
  const auto found = std::ranges::find(states, name, &AnimatorState::clipName);
  return found != states.end() ? found->clip.Length() : 0;
}

void Animator::SetSpeed(float speed) {
  // Comes before the change, as the sleep passed at the old speed: 4 seconds at speed 1 must count
  // as 4, also when the new speed is 2.
  Rouse();
  m_speed = std::max(speed, 0.0f);
}

void Animator::OnActivate() { Wake(); }

void Animator::OnDeactivate() {
  CatchUp();
  // Only the component was disabled, so state, time and parameters are kept. `CatchUp` has ended
  // any sleep, so the time spent disabled doesn't count.
  if (GetNode().IsActiveInScene()) return;
  m_parameters.clear();
  ++m_parameterChanges;
  // Leaves a stay without a state, for which `Current` puts in the first one when next asked.
  SwitchTo({});
}

// Behaviours and the handlers of events may play another state, or deactivate the node. The frame
// then ends early, and `m_switches` shows it.
bool Animator::Advance(float gameSeconds) {
  CatchUp();
  const int switches = m_switches;
  const float seconds = gameSeconds * m_speed;

  const bool isWatched = AdvanceStay(m_current, seconds);
  if (switches == m_switches && m_next) {
    m_blended += seconds;
    AdvanceStay(*m_next, seconds);
    // `m_next` is asked again since a handler may have emptied it. It is emptied here before
    // `SwitchTo` runs, which would otherwise tell the state of its exit as an abandoned one. Its
    // time and `entered` move along, so it isn't entered twice.
    if (m_next && HasReached(m_blended, m_next->state->blend)) {
      SwitchTo(*std::exchange(m_next, std::nullopt));
    }
  }
  if (switches == m_switches && !m_next) {
    if (const Transition* transition = DueTransition()) Take(*transition);
  }
  if (!IsActiveAndEnabled()) return false;

  Pose();
  if (switches != m_switches || m_next || isWatched || NeedsFrames()) return true;
  m_asleepSince = Clock::Time();
  return false;
}

std::shared_ptr<const AnimatorState> Animator::FindState(std::string_view name) const {
  if (!HasStates()) {
    return std::make_shared<AnimatorState>(
        AnimatorState{.name = std::string(name), .clip = AnimationClip::Blank()});
  }
  const auto& states = m_states.graph->states;
  const auto found = std::ranges::find(states, name, &AnimatorState::name);
  if (found == states.end()) return nullptr;
  // Points at one state but shares ownership of the whole graph, so a stay keeps its state alive
  // even if `m_states` gets another graph.
  return {m_states.graph, &*found};
}

Animator::Stay Animator::Current() const {
  Stay stay = m_current;
  if (!stay.state) stay.state = FindState(HasStates() ? m_states.graph->states.front().name : "");
  // Asleep for 3 seconds at speed 0.5 from time 1 gives 2.5. Nothing is stored here; `CatchUp`
  // does that.
  if (m_asleepSince) stay.time += static_cast<float>(Clock::Time() - *m_asleepSince) * m_speed;
  return stay;
}

StateInfo Animator::InfoOf(const Stay& stay) {
  const Keyframes& clip = stay.state->clip.GetKeyframes();
  // A clip without length counts as played once, which also avoids dividing by 0. The time isn't
  // wrapped for loops: 3 seconds into a clip of 2 is 1.5.
  return {.name = stay.state->name,
          .length = clip.length,
          .normalizedTime = clip.length > 0 ? stay.time / clip.length : 1,
          .loops = clip.loops};
}

std::optional<Animator::Parameter> Animator::Declared(std::string_view name) const {
  const auto found = m_declared.find(name);
  if (found == m_declared.end()) return {};
  const Json& first = found->second;
  // The type follows from how the first value is written: true is a Bool, 1.5 a Float, and what is
  // neither a bool nor a number is a Trigger that isn't set.
  if (first.IsBool()) return Parameter{ParameterType::Bool, first.AsBool() ? 1.0f : 0.0f};
  if (!first.IsNumber()) return Parameter{ParameterType::Trigger, 0};
  return Parameter{first.IsInteger() ? ParameterType::Integer : ParameterType::Float,
                   static_cast<float>(first.AsDouble())};
}

Animator::Parameter Animator::ValueOf(std::string_view name) const {
  const auto found = m_parameters.find(name);
  // A value that was set hides the declared one along with its type. A name found in neither place
  // reads as Float 0.
  return found != m_parameters.end() ? found->second : Declared(name).value_or(Parameter{});
}

void Animator::Set(std::string_view name, Parameter parameter) {
  m_parameters[std::string(name)] = parameter;
  ++m_parameterChanges;
  Rouse();
}

void Animator::CatchUp() {
  // Awake and in a state, it has nothing to catch up with, as in most frames.
  if (m_current.state && !m_asleepSince) return;
  // `Current` reads `m_asleepSince`, so it has to run before the reset.
  m_current = Current();
  m_asleepSince.reset();
}

void Animator::Rouse() {
  CatchUp();
  Wake();
}

bool Animator::NeedsFrames() const {
  const AnimatorState& state = *m_current.state;
  const Keyframes& clip = state.clip.GetKeyframes();
  const bool showsSomething = !clip.parts.empty() || !clip.events.empty();
  // Past the end, only a loop that shows something brings anything new. A clip of length 0 has no
  // laps to repeat.
  if (HasReached(m_current.time, clip.length))
    return showsSomething && clip.loops && clip.length > 0;
  // Even a clip that shows nothing runs on while a transition waits for its end.
  return showsSomething || std::ranges::any_of(state.transitions, &Transition::waitsForEnd);
}

Animator::Quiet Animator::QuietNow() const {
  return {.parameterChanges = m_parameterChanges,
          .switches = m_switches,
          .state = m_current.state.get(),
          .atEnd = HasReached(m_current.time, m_current.state->clip.Length())};
}

// What a transition depends on changes seldom, while a state may play for many frames: the
// parameters, the state, and for one that waits for the clip's end, whether it has been reached.
const Transition* Animator::DueTransition() {
  if (!HasStates()) return nullptr;
  const Quiet now = QuietNow();
  if (now == m_quiet) return nullptr;
  const Transition* due = FirstHeldTransition();
  // A found transition leaves the default record, whose -1 matches no count, so the next call
  // looks again.
  m_quiet = due ? Quiet{} : now;
  return due;
}

const Transition* Animator::FirstHeldTransition() const {
  // These go before the state's own. In both lists the first that holds wins, so their order is
  // their priority.
  for (const Transition& transition : m_states.graph->fromAnyState) {
    // A lasting condition would start its state over in every frame.
    const bool restarts = transition.target == m_current.state->name && !UsesTrigger(transition);
    if (!restarts && Holds(transition)) return &transition;
  }
  for (const Transition& transition : m_current.state->transitions) {
    if (Holds(transition)) return &transition;
  }
  return nullptr;
}

bool Animator::Holds(const Transition& transition) const {
  // The time goes on growing in a loop, so after the first lap the wait stays fulfilled.
  if (transition.waitsForEnd && !HasReached(m_current.time, m_current.state->clip.Length())) {
    return false;
  }
  return std::ranges::all_of(transition.conditions, [this](const Condition& condition) {
    return condition.HoldsFor(GetFloat(condition.parameter));
  });
}

bool Animator::UsesTrigger(const Transition& transition) const {
  return std::ranges::any_of(transition.conditions, [this](const Condition& condition) {
    return ValueOf(condition.parameter).type == ParameterType::Trigger;
  });
}

void Animator::Take(const Transition& transition) {
  for (const Condition& condition : transition.conditions) {
    if (ValueOf(condition.parameter).type == ParameterType::Trigger) {
      ResetTrigger(condition.parameter);
    }
  }
  const Stay stay{.state = FindState(transition.target)};
  if (stay.state->blend > 0) {
    m_blended = 0;
    Enter(m_next.emplace(stay));
  } else {
    SwitchTo(stay);
    Enter(m_current);
  }
}

void Animator::SwitchTo(Stay stay) {
  ++m_switches;
  // Both fields are replaced before any behaviour is told, as a hook may call `Play` or ask for
  // the current state and must find the new one. The stays being left are held in locals, which
  // such a call can't change.
  const Stay left = std::exchange(m_current, std::move(stay));
  const std::optional<Stay> abandoned = std::exchange(m_next, std::nullopt);
  if (left.entered) Tell(left, &StateBehaviour::OnStateExit);
  // Needs no check of `entered`, since `Take` enters a state as it puts it in `m_next`.
  if (abandoned) Tell(*abandoned, &StateBehaviour::OnStateExit);
}

bool Animator::Enter(Stay& stay) {
  // The state is missing if an exit hook in `SwitchTo` deactivated the node. The flag is set
  // before the hook runs, so a stay is entered only once.
  if (!stay.state || std::exchange(stay.entered, true)) return false;
  return Tell(stay, &StateBehaviour::OnStateEnter);
}

bool Animator::AdvanceStay(Stay& stay, float seconds) {
  // The start belongs to the first span only. An event at time 0 is then sent, while one on the
  // edge between two frames isn't sent by both.
  const Keyframes::Span span{.from = stay.time,
                             .to = stay.time + seconds,
                             .includesFrom = !std::exchange(stay.advanced, true)};
  stay.time = span.to;
  // A hook may replace or destroy `stay`, so the state is held here and `stay` isn't read after
  // the hooks have run.
  const auto state = stay.state;
  const int switches = m_switches;
  const bool isWatched = stay.entered ? Tell(stay, &StateBehaviour::OnStateUpdate) : Enter(stay);

  const Keyframes& clip = state->clip.GetKeyframes();
  if (clip.events.empty()) return isWatched;
  clip.ForEachEvent(span, clip.loops, [&](const Keyframes::Event& event) {
    if (switches != m_switches || GetNode().Send(event.name, event.argument)) return;
    ReportFault(GetNode().Path() + " has no handler for the event \"" + event.name + "\"");
  });
  return isWatched;
}

// Takes the stay by value, as a hook may switch states while the loop still needs it. Through
// `Advance`, a result of true also keeps the animator awake, so that updates go on after the
// clip's end.
bool Animator::Tell(Stay stay, void (StateBehaviour::*hook)(Animator&, const StateInfo&)) {
  // Most animators have no behaviours, and are told so without a list being made or the node
  // being searched in each frame.
  if (m_noBehaviourAt == g_behavioursMade) return false;
  if (!GetNode().Get<StateBehaviour>()) {
    m_noBehaviourAt = g_behavioursMade;
    return false;
  }
  bool told = false;
  for (const Ref<StateBehaviour>& behaviour : GetNode().GetAll<StateBehaviour>()) {
    if (!behaviour || !behaviour->IsEnabled() || behaviour->state != stay.state->name) continue;
    ContainFaults([&] { (*behaviour.*hook)(*this, InfoOf(stay)); });
    told = true;
  }
  return told;
}

void Animator::Pose() {
  // A handler may have switched the node off and on again.
  if (!m_current.state) CatchUp();
  const auto add = [this](const Stay& stay, float weight) {
    const AnimationClip& clip = stay.state->clip;
    const Keyframes& keyframes = clip.GetKeyframes();
    const float time = keyframes.TimeAt(stay.time, keyframes.loops);
    m_next ? GetRig().Blend(clip, time, weight) : GetRig().Overlay(clip, time);
  };
  // 0.1 seconds into a blend of 0.4 is 0.25, so the old state weighs 0.75 and the new one 0.25.
  // `Take` fills `m_next` only for a blend above 0, so there is no division by 0.
  const float blended = m_next ? Clamp01(m_blended / m_next->state->blend) : 0;
  add(m_current, 1 - blended);
  if (m_next) add(*m_next, blended);
  GetRig().Apply();
}

}  // namespace lumora
