#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/argument.h"
#include "platform/scene/node.h"
#include "platform/templates/field_type.h"

namespace lumora {

using HandlerCall = std::function<void(const Argument&)>;

// What a component or record declares its fields and handlers to:
//
//   void PickPopup::Bind(Binder& b) {
//     AutoClosePopup::Bind(b);
//     b.Field("m_Buttons", m_Buttons);
//     b.Handler("OnChoice", &PickPopup::OnChoice);
//   }
//   LUMORA_COMPONENT(PickPopup);
class Binder {
 public:
  struct BoundField {
    std::string_view name;
    void* address;
    void (*read)(void* field, const Json& value, const ReadContext& context);
    void (*copy)(void* to, const void* from, const Remap& remap);
  };

  static std::vector<BoundField> FieldsOf(void* record, detail::BindFunction bind);
  static std::vector<BoundField> FieldsOf(Component& component);
  // Empty when the component has no handler of that name.
  static HandlerCall HandlerOf(Component& component, std::string_view name);

  // Only bound fields are carried over when a node is copied. Names must be literals.
  template <class T>
  void Field(std::string_view name, T& field) {
    if (m_component) return;
    m_fields.push_back({name, &field,
                        [](void* to, const Json& value, const ReadContext& context) {
                          ReadField(*static_cast<T*>(to), value, context);
                        },
                        [](void* to, const void* from, const Remap& remap) {
                          CopyField(*static_cast<T*>(to), *static_cast<const T*>(from), remap);
                        }});
  }

  // A method with no parameter or one: a field type, a `Ref`, or a reference to an object. One that
  // returns a `Routine` is started.
  template <class C, class Result, class... Parameter>
  void Handler(std::string_view name, Result (C::*method)(Parameter...)) {
    static_assert(sizeof...(Parameter) <= 1, "A handler takes one argument at most");
    if (name != m_wantedHandler) return;
    m_handler = [self = dynamic_cast<C*>(m_component), owner = m_component, method,
                 name]([[maybe_unused]] const Argument& argument) {
      (void)name, (void)owner;
      if constexpr (std::is_same_v<Result, Routine>) {
        owner->StartRoutine((self->*method)(Convert<Parameter>(argument, name)...));
      } else {
        (self->*method)(Convert<Parameter>(argument, name)...);
      }
    };
  }
  // For a method that is overloaded or has default arguments.
  template <std::invocable F>
  void Handler(std::string_view name, F function) {
    if (name == m_wantedHandler) m_handler = [function](const Argument&) { function(); };
  }

 private:
  static Object* ObjectOf(const Argument& argument, const detail::ReferenceType& type);

  template <class Parameter>
  static decltype(auto) Convert(const Argument& argument, std::string_view handler) {
    using T = std::remove_cvref_t<Parameter>;
    if constexpr (std::derived_from<T, Object>) {
      return *Convert<Ref<T>>(argument, handler);
    } else if constexpr (requires(T ref) { ref.AsObject(); }) {
      using Target = std::remove_pointer_t<decltype(T().Get())>;
      return T(dynamic_cast<Target*>(ObjectOf(argument, detail::ReferenceTypeOf<Target>())));
    } else {
      T value{};
      if (!argument.value.IsNull())
        ReadField(value, argument.value, {.where = std::string(handler)});
      return value;
    }
  }

  std::vector<BoundField> m_fields;
  Component* m_component = nullptr;  // Set while a handler is looked for.
  std::string_view m_wantedHandler;
  HandlerCall m_handler;
};

namespace detail {
using ComponentFactory = std::unique_ptr<Component> (*)();
bool RegisterComponent(std::string_view name, const std::type_info& type, ComponentFactory make);
}  // namespace detail

#define LUMORA_JOIN_TOKENS(a, b) a##b
#define LUMORA_JOIN(a, b) LUMORA_JOIN_TOKENS(a, b)

// Lets templates name a component, and nodes that carry it be copied. Goes in the class's source.
#define LUMORA_COMPONENT(Class)                                           \
  [[maybe_unused]] static const bool LUMORA_JOIN(kRegistered, __LINE__) = \
      ::lumora::detail::RegisterComponent(                                \
          #Class, typeid(Class),                                          \
          []() -> std::unique_ptr<::lumora::Component> { return std::make_unique<Class>(); })

}  // namespace lumora
