#pragma once

#include <string>
#include <vector>

#include "platform/scene/node.h"

// Components by which a template adapts itself to where it is shown. Each acts when it starts.
namespace lumora {

// For a node that is only there for whoever lays the scene out.
class DestroyNotEditor final : public Component {
  void OnStart() override { GetNode().Destroy(); }
};

// For a node that players must not see.
class DestroyOnLive final : public Component {
  void OnStart() override { GetNode().Destroy(); }
};

class DestroyOnScene final : public Component {
 public:
  void Bind(Binder& b) override;

  std::string sceneName;

 private:
  void OnStart() override;
};

// Switches some nodes on and others off in one scene, and leaves them alone in all others.
class ActivatorOnScene final : public Component {
 public:
  void Bind(Binder& b) override;
  void UpdateObjects(bool isActive);

  std::string sceneName;

 private:
  void OnStart() override;

  std::vector<Ref<Node>> _activeObjects;
  std::vector<Ref<Node>> _deActiveObjects;
};

// Only a mark.
class Mobile final : public Component {};

}  // namespace lumora
