#pragma once

#include <string>

#include "platform/scene/component.h"

namespace lumora {

// The base of whatever `PopupManager` opens. Templates may bind "Close".
class Popup : public Component {
 public:
  const std::string& ID() const { return m_id; }
  void SetID(std::string id);  // A popup keeps its first id for life.

  virtual void Init() {}
  virtual void Close();

  void Bind(Binder& b) override;

 protected:
  // Keeps popups with this id from opening for the rest of the day, or lets them again.
  void SetBlockToday(bool value);

 private:
  std::string m_id;
};

}  // namespace lumora
