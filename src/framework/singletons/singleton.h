#pragma once

#include <memory>

#include "framework/singletons/singleton_interface.h"
#include "platform/scene/runtime.h"
#include "platform/scene/service.h"

namespace lumora::Koa {

// The base of a service that is a plain object, made on first use. T keeps its constructor private
// and declares `friend Singleton;`.
template <class T>
class Singleton : public ISingleton {
 public:
  static T& Instance() {
    RefusePublicConstructor<T>();
    Instances& instances = Service<Instances>();
    if (!instances.current) instances.current.reset(new T());
    return *instances.current;
  }

  // The forgotten instance stays valid to the next frame, so an override may go on after this.
  void Release() override {
    Instances& instances = Service<Instances>();
    if (!instances.current) return;
    Post(Callback<>::Unowned([released = std::shared_ptr<T>(std::move(instances.current))] {}));
  }

 protected:
  Singleton() = default;
  virtual ~Singleton() = default;

 private:
  struct Instances {
    std::unique_ptr<T> current;
  };
};

}  // namespace lumora::Koa
