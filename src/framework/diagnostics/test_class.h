#pragma once

#include <string>
#include <vector>

#include "platform/templates/binder.h"

namespace lumora {

// A sample record, with a field of each common type.
struct TestClass {
  std::string myString;
  Ref<Node> go;
  std::string go_id;
  Vec3 somePosition{};
  Color color = kClear;
  std::vector<int> myArray{2, 43, 12};

  void Bind(Binder& b) {
    b.Field("myString", myString);
    b.Field("go", go);
    b.Field("go_id", go_id);
    b.Field("somePosition", somePosition);
    b.Field("color", color);
    b.Field("myArray", myArray);
  }
};

}  // namespace lumora
