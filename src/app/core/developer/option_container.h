#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/events/event.h"

namespace lumora {

// One line of the options panel: a button if it can be pressed, a field if it can be written, and
// else a value to read.
struct DebugOption {
  static DebugOption Number(std::string name, int& value);
  // A button that steps through `choices`.
  template <class E>
  static DebugOption Choice(std::string name, E& value, std::vector<E> choices) {
    return {.name = std::move(name),
            .read = [&value] { return std::string(EnumName(value)); },
            .press =
                [&value, choices = std::move(choices)] {
                  const auto present = std::find(choices.begin(), choices.end(), value);
                  value = choices[(present - choices.begin() + 1) % choices.size()];
                }};
  }

  std::string name;
  std::function<std::string()> read;
  std::function<void(const std::string&)> write;
  std::function<void()> press;
};

// A page of the options panel.
class OptionContainer : public Object {
 public:
  // Their functions are not called once the container is gone.
  virtual std::vector<DebugOption> Options() = 0;

  // The named option has changed by other means than the panel.
  Event<std::string_view> OnPropertyChanged;
};

}  // namespace lumora
