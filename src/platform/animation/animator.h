#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animated.h"
#include "platform/animation/animation_clip.h"
#include "platform/scene/component.h"

namespace lumora {

class Animator;
struct AnimatorGraph;
struct AnimatorState;
struct Transition;

struct StateInfo {
  std::string name;
  float length = 0;          // Of its clip, in seconds.
  float normalizedTime = 0;  // 1 when it has played once; it goes on growing.
  bool loops = false;
};

// Is told about one state of the `Animator` on its node.
class StateBehaviour : public Component {
 public:
  StateBehaviour();
  void Bind(Binder& b) override;

  virtual void OnStateEnter(Animator& /*animator*/, const StateInfo& /*info*/) {}
  // In each frame after that of entering, also while the state blends in or out.
  virtual void OnStateUpdate(Animator& /*animator*/, const StateInfo& /*info*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const StateInfo& /*info*/) {}

  std::string state;
};

// The states of an animator as content gives them; docs/motion.md has the format.
struct AnimatorStates {
  std::shared_ptr<const AnimatorGraph> graph;
};
LUMORA_PLAIN_FIELD_TYPE(AnimatorStates);

// A graph of states that each play a clip, driven by named parameters. It takes at most one
// transition a frame, and a clip's events call the handlers of that name on its node.
//
// Disabling it pauses it. Deactivating its node takes it back to its first state and first values.
// One without states is a stand-in: any state may be played, and lasts one second.
class Animator final : public Component, private Animated {
 public:
  enum class ParameterType { Float, Integer, Bool, Trigger };

  Animator();
  void Bind(Binder& b) override;

  // A trigger stays set until a transition uses it. Parameters need not be declared.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  // Of those that the template declares.
  bool HasParameter(std::string_view name, ParameterType type) const;

  // Enters the state at once, also when it is the current one. An unknown name is logged.
  void Play(std::string_view state, float normalizedTime = 0);
  void PlayFromSeconds(std::string_view state, float seconds);

  // While one state blends into another, the current one is the one being left.
  StateInfo CurrentState() const;
  std::optional<StateInfo> NextState() const;
  bool IsInTransition() const { return m_next.has_value(); }
  bool IsIn(std::string_view state) const;

  bool HasStates() const;
  bool HasState(std::string_view state) const;
  // By the name of the clip or of its state; 0 for a name that is neither.
  float ClipLength(std::string_view name) const;

  float Speed() const { return m_speed; }
  void SetSpeed(float speed);  // Not below 0.

 private:
  struct Parameter {
    ParameterType type = ParameterType::Float;
    float value = 0;
  };
  // One stay in a state.
  struct Stay {
    std::shared_ptr<const AnimatorState> state;
    float time = 0;
    bool entered = false;  // Its behaviours know of it.
    bool advanced = false;
  };

  void OnActivate() override;
  void OnDeactivate() override;
  bool Advance(float gameSeconds) override;

  std::shared_ptr<const AnimatorState> FindState(std::string_view name) const;
  Stay Current() const;
  static StateInfo InfoOf(const Stay& stay);
  std::optional<Parameter> Declared(std::string_view name) const;
  Parameter ValueOf(std::string_view name) const;
  void Set(std::string_view name, Parameter parameter);
  void CatchUp();  // With the time that it has slept.
  void Rouse();
  bool NeedsFrames() const;

  const Transition* DueTransition();
  const Transition* FirstHeldTransition() const;
  bool Holds(const Transition& transition) const;
  bool UsesTrigger(const Transition& transition) const;
  void Take(const Transition& transition);
  void SwitchTo(Stay stay);
  // These three tell whether the state has a behaviour.
  bool Enter(Stay& stay);
  bool AdvanceStay(Stay& stay, float seconds);
  bool Tell(Stay stay, void (StateBehaviour::*hook)(Animator&, const StateInfo&));
  void Pose();

  AnimatorStates m_states;
  std::map<std::string, Json, std::less<>> m_declared;
  float m_speed = 1;

  std::map<std::string, Parameter, std::less<>> m_parameters;
  Stay m_current;  // Without a state until it first runs.
  std::optional<Stay> m_next;
  float m_blended = 0;  // Seconds of the transition to `m_next`.
  std::optional<double> m_asleepSince;
  int m_switches = 0;  // Tells a frame that a handler changed the state under it.
  // How many state behaviours had been made when the node was last found to have none. A
  // behaviour is put on its node as it is made, so until another is made, the node has none.
  uint64_t m_noBehaviourAt = 0;

  // No transition held when these were last seen; none can until one of them changes.
  struct Quiet {
    int parameterChanges = -1;
    int switches = 0;
    const AnimatorState* state = nullptr;
    bool atEnd = false;
    bool operator==(const Quiet&) const = default;
  };
  Quiet QuietNow() const;
  int m_parameterChanges = 0;
  Quiet m_quiet;
};

}  // namespace lumora
