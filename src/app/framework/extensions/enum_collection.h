#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/enum_names.h"

namespace lumora {

struct EnumModel {
  std::string ToString() const;

  int Value = 0;
  std::string Name;
};

// The members of an enumeration, in ascending order of value.
class EnumCollection {
 public:
  template <class T>
  static EnumCollection Create() {
    static_assert(std::is_enum_v<T>, "T must be an enumerated type");
    std::vector<EnumModel> models;
    for (const T value : EnumValues<T>()) {
      models.push_back({static_cast<int>(value), std::string(EnumName(value))});
    }
    return EnumCollection(std::move(models));
  }

  explicit EnumCollection(std::vector<EnumModel> models);

  int Length() const { return static_cast<int>(_enumArr.size()); }
  // Both look up by value, not by position. Null when no member has the value.
  const EnumModel* FindEnumByIndex(int value) const;
  const EnumModel* operator[](int value) const { return FindEnumByIndex(value); }
  // The position, or -1.
  int IndexOfName(std::string_view name) const;

  std::string ToEachString() const;
  // Each name at the index of its value. Negative values are left out.
  std::vector<std::string> ToNamesArray() const;

 private:
  std::vector<EnumModel> _enumArr;
  int _highestValue = 0;
};

}  // namespace lumora
