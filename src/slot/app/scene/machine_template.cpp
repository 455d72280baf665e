/*
 * Finds the template of a game's machine in its bundle. For a high-roller edition it looks along
 * the chain of `extends` for a class name and, when there is one, expands the template again with
 * that class. The change is made by a small document in memory that extends the named template, so
 * the bundle's file stays untouched.
 */
#include "slot/app/scene/machine_template.h"

#include <fmt/core.h>

#include "app/core/constants.h"
#include "platform/base/expansion/expansion.h"
#include "platform/scene/fault.h"
#include "platform/templates/library.h"
#include "platform/templates/template_nodes.h"

namespace lumora {
namespace {

// The first text of `error` serves for a missing file. `Parse` is handed the same string for bad
// JSON, so one throw covers both cases.
Json Source(const Library& bundle, const std::string& name) {
  const std::string path = name + ".json";
  std::string error = "it cannot be read";
  const std::optional<std::string> text = bundle.File(path);
  std::optional<Json> source =
      text ? Json::Parse(*text, Json::Comments::Allow, &error) : std::nullopt;
  if (!source) throw Fault(fmt::format("{}/{}: {}", bundle.Name(), path, error));
  return std::move(*source);
}

// The template as the file `name` gives it, with its class set to `className`.
Ref<Node> WithClass(Library& bundle, const std::string& name, const std::string& className) {
  // No file's name begins with a line break.
  const std::string edition = "\nhigh roller " + name;
  Json document;
  try {
    // For "SlotMachine" and "Slot1015" the made-up name yields {"extends": "SlotMachine",
    // "params": {"class": "Slot1015"}}. The other names asked for here are read from the bundle.
    document = Expand(edition, [&](const std::string& file) {
      if (file != edition) return Source(bundle, file);
      return Json(JsonObject{{"extends", name}, {"params", JsonObject{{"class", className}}}});
    });
  } catch (const std::runtime_error& fault) {
    throw Fault(fmt::format("{}: {}", bundle.Name(), fault.what()));
  }
  if (!document.Has("name")) document.Set("name", name);
  return TemplateNodes::LoadInline(
      document, {.library = &bundle, .where = fmt::format("{}/{}.json", bundle.Name(), name)});
}

}  // namespace

std::optional<std::string> HighRollerClass(const Library& bundle, const std::string& name) {
  // The parameter may be set by a template that this one extends.
  for (std::string file = name; bundle.File(file + ".json");) {
    const Json source = Source(bundle, file);
    const Json& named = source["params"][kHighRollerClassParam];
    // The nearest file wins: a template's own value goes before that of the template it extends.
    if (named.IsString()) return named.AsString();
    if (!source["extends"].IsString()) break;
    file = source["extends"].AsString();
  }
  return std::nullopt;
}

Ref<Node> MachineTemplate(Library& bundle, bool isPad, bool isHighRoller) {
  using namespace Constants::AssetBundle;
  const std::string name = isPad && bundle.Has(SLOTMACHINE_PAD_TEMPLATE_NAME)
                               ? SLOTMACHINE_PAD_TEMPLATE_NAME
                               : SLOTMACHINE_TEMPLATE_NAME;
  if (!bundle.Has(name)) return nullptr;
  if (isHighRoller) {
    // An edition that names no class falls through to the plain template.
    if (const std::optional<std::string> className = HighRollerClass(bundle, name))
      return WithClass(bundle, name, *className);
  }
  return bundle.Template(name);
}

}  // namespace lumora
