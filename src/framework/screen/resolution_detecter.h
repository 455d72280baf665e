#pragma once

#include <string>

#include "framework/singletons/scene_object_singleton.h"
#include "platform/events/event.h"

namespace lumora {

// Classes of screen shapes; wider screens have larger values.
enum class ScreenResolution {
  UNKNOWN = 0,
  RESOLUTION_5_4 = 10,
  RESOLUTION_4_3 = 20,
  RESOLUTION_LM1CANVAS = 25,
  RESOLUTION_3_2 = 30,
  RESOLUTION_16_10 = 40,
  RESOLUTION_16_9 = 50,
  RESOLUTION_IPHONEX = 70,
};

// Classifies the screen by height over width, and tells listeners whenever its size has changed.
class ResolutionDetecter final : public SceneObjectSingleton<ResolutionDetecter> {
 public:
  // How the current class stands to a given one.
  enum class Comparison { More, Less, Equal, EqualOrMore, EqualOrLess };
  using ResolutionListener = Callback<ScreenResolution, float>;

  // Ratios are whole numbers of this step, so that they compare exactly.
  static constexpr float kRatioStep = 0.01f;
  static constexpr float RATIO_5_4 = 80 * kRatioStep;
  static constexpr float RATIO_4_3 = 75 * kRatioStep;
  static constexpr float LM1_CANVAS = 71 * kRatioStep;
  static constexpr float RATIO_3_2 = 67 * kRatioStep;
  static constexpr float RATIO_16_10 = 62 * kRatioStep;
  static constexpr float RATIO_16_9 = 56 * kRatioStep;
  static constexpr float RATIO_IPHONEX = 46 * kRatioStep;

  Event<ScreenResolution, float> OnUpdateResolution;

  // To the nearest multiple of `interval`, halves to the even one.
  static float Round(float num, float interval);

  ScreenResolution Current() const { return m_resolution; }
  float ScrenRatio() const { return m_screenRatio; }
  Vec2 ScreenSize() const { return m_screenSize; }
  bool CheckResolution(ScreenResolution compareResolution, Comparison comparison) const;

  // `notifyImmediately` tells every listener, not only the new one. A listener ends with its owner.
  void AddListener(ResolutionListener listener, bool notifyImmediately);
  void RemoveListener(const Object* owner) { OnUpdateResolution.Unsubscribe(owner); }

  // Measures now, and then every `interval` seconds.
  void StartDetect(float interval);
  void StopDetect() { m_detection.Stop(); }

 private:
  friend SceneObjectSingleton;
  ResolutionDetecter() = default;

  void OnStart() override { UpdateRatio(); }
  void UpdateRatio();
  Routine Detect(float interval);

  ScreenResolution m_resolution = ScreenResolution::UNKNOWN;
  float m_screenRatio = 0;
  Vec2 m_screenSize{};
  RoutineHandle m_detection;
};

class IResolutionListener {
 public:
  std::string name;
  virtual void UpdateResolution(ResolutionDetecter& detecter) = 0;

 protected:
  ~IResolutionListener() = default;
};

}  // namespace lumora
