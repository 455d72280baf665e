#pragma once

#include <deque>
#include <functional>
#include <utility>

#include "platform/scene/node.h"

namespace lumora {

// The part of `ObjectPool` that does not depend on the pooled class.
class ObjectPoolBase {
 public:
  int Size() const { return m_Size; }  // How many objects were ever made.
  int IdleCount() const { return static_cast<int>(m_ObjectStack.size()); }
  int BusyCount() const { return Size() - IdleCount(); }

  // Destroys the idle objects; those handed out are left alone.
  void Release();

 protected:
  using Create = std::function<Ref<Component>()>;

  ObjectPoolBase(int size, Create create, const Ref<Node>& parent, bool autoPooling);
  Ref<Component> Take();
  void Put(const Ref<Component>& object);

 private:
  void Grow();

  Create m_CreateFunc;
  int m_Size = 0;
  std::deque<Ref<Component>> m_ObjectStack;  // The oldest comes first.
  bool m_AutoPooling;
  Ref<Node> m_Root;
};

// Keeps inactive objects that carry a T, so that none has to be made while the reels play.
template <class T>
class ObjectPool : public ObjectPoolBase {
 public:
  using Func = std::function<Ref<T>()>;

  // Idle objects wait beneath the scene's shared "ObjectPool" node.
  ObjectPool(int size, Func create, bool autoPooling = true)
      : ObjectPoolBase(size, std::move(create), nullptr, autoPooling) {}
  // Idle objects wait beneath `parent`'s child "InstObjectPool".
  ObjectPool(int size, Func create, const Ref<Node>& parent, bool autoPooling = true)
      : ObjectPoolBase(size, std::move(create), parent, autoPooling) {}
  // A pointer would otherwise be taken for `autoPooling`.
  ObjectPool(int size, Func create, Node* parent) = delete;

  // The oldest idle object, activated and still beneath the pool's root. An empty pool grows by
  // one, or gives none without auto-pooling.
  Ref<T> Get() { return static_cast<T*>(Take().Get()); }
  // An object that is idle already, or gone, is ignored.
  void Return(const Ref<T>& object) { Put(object); }
};

}  // namespace lumora
