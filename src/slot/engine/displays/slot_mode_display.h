#pragma once

#include <string>
#include <vector>

#include "platform/scene/node.h"

namespace lumora {

class BaseSlotModel;
class Image;
class Skeleton;
class Sprite;

// Shows something that depends on the model's `mode`. A mode that it does not list changes nothing.
class BaseSlotModeDisplay : public Component {
 public:
  enum class SloModeSkinType {
    ALWAYS,     // Follows every change.
    ON_ENABLE,  // Takes the mode when it is activated, and when the machine initialises.
  };

  void Bind(Binder& b) override;

  // The call that first finds the model takes the model's mode instead.
  virtual void UpdateMode(std::string mode);

  std::string m_DefaultMode;  // While there is no model.
  SloModeSkinType actionType = SloModeSkinType::ON_ENABLE;

 protected:
  void OnActivate() override { TakeModeOfModel(); }
  // Shows `m_CurrentMode`.
  virtual void ApplyMode() {}

  Ref<BaseSlotModel> m_Model;
  std::string m_CurrentMode;

 private:
  void TakeModeOfModel();
  void OnModelMode(const std::string& mode);

  std::string m_lastModelMode;
};

// Shows the nodes of the mode, and hides the others.
class SlotModeDisplay : public BaseSlotModeDisplay {
 public:
  struct SlotModeSceneObjectInfo {
    std::string mode;
    Ref<Node> sceneObject;

    void Bind(Binder& b);
  };

  void Bind(Binder& b) override;

  std::vector<SlotModeSceneObjectInfo> m_InfoList;

 protected:
  void ApplyMode() override;
};

// Cross-fades to the images of the mode.
class SlotModeImageDisplay : public BaseSlotModeDisplay {
 public:
  struct SlotModeImageInfo {
    std::string mode;
    std::vector<Ref<Image>> imageList;

    void Bind(Binder& b);
  };

  void Bind(Binder& b) override;

  float m_TweenDuration = 0.2f;
  std::vector<SlotModeImageInfo> m_InfoList;

 protected:
  void ApplyMode() override;

 private:
  void Show(Image& image) const;
  void Hide(Image& image) const;

  const SlotModeImageInfo* m_CurrentInfo = nullptr;
};

// Starts the skeleton on its node afresh, in the skin of the mode.
class SlotModeSkeletonSkinDisplay : public BaseSlotModeDisplay {
 public:
  struct SlotModeSkinInfo {
    std::string mode;
    std::string skinName;

    void Bind(Binder& b);
  };

  void Bind(Binder& b) override;

  std::vector<SlotModeSkinInfo> m_SkinInfoList;

 protected:
  void OnCreate() override;
  void ApplyMode() override;

 private:
  Ref<Skeleton> m_Skel;
};

// Cross-fades to the sprite of the mode. The first one is there at once.
class SlotModeSpriteDisplay : public BaseSlotModeDisplay {
 public:
  struct SlotModeSpriteInfo {
    std::string mode;
    Ref<Sprite> spriteRenderer;

    void Bind(Binder& b);
  };

  void Bind(Binder& b) override;

  float duration = 0.2f;
  std::vector<SlotModeSpriteInfo> m_InfoList;

 protected:
  void ApplyMode() override;

 private:
  Ref<Sprite> m_CurrentSprite;
  bool m_FirstStart = true;
};

}  // namespace lumora
