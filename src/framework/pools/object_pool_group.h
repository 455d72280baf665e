#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/pools/object_pool.h"
#include "platform/templates/library.h"

namespace lumora {

// Pools by id, each of which makes copies of one template. An unknown id is never an error.
template <class T>
class ObjectPoolGroup {
 public:
  static constexpr int kDefaultSize = 5;

  // An id that has a pool keeps it.
  void AddObjectPool(const std::string& id, const Ref<T>& original, int size = kDefaultSize,
                     bool autoPooling = true) {
    const auto copy = [original]() -> Ref<T> { return Instantiate(*original); };
    m_ObjectPoolDic.try_emplace(id, size, copy, autoPooling);
  }
  // The original is an instance of the built-in template at `path`; it stays in the scene.
  void AddObjectPool(const std::string& id, const std::string& path, int size = kDefaultSize,
                     bool autoPooling = true) {
    if (HasObjectPool(id)) return;
    AddObjectPool(id, Instantiate(*Library::BuiltIn().Template(path)).Get<T>(), size, autoPooling);
  }

  void RemoveObjectPool(const std::string& id) {
    if (auto removed = m_ObjectPoolDic.extract(id)) removed.mapped().Release();
  }
  bool HasObjectPool(std::string_view id) const { return m_ObjectPoolDic.contains(id); }

  // The pool of `id`, which stays where it is until the group is released or replaced; none for
  // an unknown id.
  ObjectPool<T>* Find(std::string_view id) {
    const auto found = m_ObjectPoolDic.find(id);
    return found == m_ObjectPoolDic.end() ? nullptr : &found->second;
  }

  Ref<T> Get(std::string_view id) {
    const auto found = m_ObjectPoolDic.find(id);
    return found == m_ObjectPoolDic.end() ? nullptr : found->second.Get();
  }
  void Return(std::string_view id, const Ref<T>& object) {
    const auto found = m_ObjectPoolDic.find(id);
    if (found != m_ObjectPoolDic.end()) found->second.Return(object);
  }

  // Destroys all idle objects. The pools stay, and fill again on demand.
  void Release() {
    for (auto& [id, pool] : m_ObjectPoolDic) pool.Release();
  }

 private:
  std::map<std::string, ObjectPool<T>, std::less<>> m_ObjectPoolDic;
};

}  // namespace lumora
