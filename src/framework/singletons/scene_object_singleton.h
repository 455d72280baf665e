#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/singletons/instance_slot.h"
#include "framework/singletons/singleton_interface.h"
#include "platform/scene/node.h"
#include "platform/scene/type_name.h"

namespace lumora {

// The part of `SceneObjectSingleton` that does not depend on the class.
class SceneObjectSingletonBase : public Component, public ISingleton {
 public:
  static constexpr std::string_view ROOT_NAME = "Singleton Objects";

 protected:
  static Node& CreateHolder(std::string name);
};

// The base of a service that is a component. It is made on first use, on a node of its own beneath
// a root that survives scene changes. T keeps its constructor private, declares
// `friend SceneObjectSingleton;`, and does not ask for its own instance in `OnCreate`.
template <class T>
class SceneObjectSingleton : public SceneObjectSingletonBase {
 public:
  // A fault when the application has quit and the instance is gone.
  static T& Instance() { return *TryInstance(); }

  // For code that may run during shutdown: none instead of that fault.
  static Ref<T> TryInstance() {
    RefusePublicConstructor<T>();
    if (!InstanceSlot<T>() && !Service<Shutdown>().isApplicationQuit) {
      Component& made = CreateHolder(TypeName(typeid(T))).Attach(std::unique_ptr<T>(new T()));
      InstanceSlot<T>() = static_cast<T&>(made);
    }
    return InstanceSlot<T>();
  }

  // Destroys the component and leaves its node.
  void Release() override {
    if (const Ref<T> instance = std::exchange(InstanceSlot<T>(), nullptr)) {
      instance->DestroyComponent();
    }
  }

 protected:
  SceneObjectSingleton() = default;
  void OnAppQuit() override { Service<Shutdown>().isApplicationQuit = true; }

 private:
  struct Shutdown {
    bool isApplicationQuit = false;
  };
};

}  // namespace lumora
