#include "platform/templates/library.h"

#include <fmt/core.h>

#include "platform/base/expansion/expansion.h"
#include "platform/scene/service.h"
#include "platform/templates/template_nodes.h"

namespace lumora {
namespace {

const std::string kExtension = ".json";

class MemoryFiles final : public FileSource {
 public:
  explicit MemoryFiles(std::map<std::string, std::string> files) : m_files(std::move(files)) {}

  bool Has(const std::string& path) const override { return m_files.contains(path); }
  std::optional<std::string> Read(const std::string& path) const override {
    return Has(path) ? std::optional(m_files.at(path)) : std::nullopt;
  }
  std::vector<std::string> List() const override {
    std::vector<std::string> paths;
    for (const auto& file : m_files) paths.push_back(file.first);
    return paths;
  }

 private:
  std::map<std::string, std::string> m_files;
};

struct BuiltInResources {
  explicit BuiltInResources(std::unique_ptr<FileSource> files = FilesInMemory({}))
      : library("resources", std::move(files)) {}
  Library library;
};

}  // namespace

std::unique_ptr<FileSource> FilesInMemory(std::map<std::string, std::string> files) {
  return std::make_unique<MemoryFiles>(std::move(files));
}

Library::Library(std::string name, std::unique_ptr<FileSource> files)
    : m_name(std::move(name)),
      m_files(std::move(files)),
      m_expansions(std::make_unique<ExpansionMemo>()) {}

Library::~Library() = default;

Library& Library::BuiltIn() { return Service<BuiltInResources>().library; }

void Library::SetBuiltIn(std::unique_ptr<FileSource> files) {
  Provide<BuiltInResources>(std::make_unique<BuiltInResources>(std::move(files)));
}

void Library::AddDependency(std::shared_ptr<Library> dependency) {
  m_dependencies.push_back(std::move(dependency));
  // A name may now be found elsewhere.
  *m_expansions = {};
}

bool Library::Has(const std::string& name) const { return m_files->Has(name + kExtension); }

std::vector<std::string> Library::Names() const {
  std::vector<std::string> names;
  for (const std::string& path : m_files->List()) {
    if (path.ends_with(kExtension))
      names.push_back(path.substr(0, path.size() - kExtension.size()));
  }
  return names;
}

Library* Library::Holder(const std::string& path) const {
  if (m_files->Has(path)) return const_cast<Library*>(this);
  for (const auto& dependency : m_dependencies) {
    if (dependency->m_files->Has(path)) return dependency.get();
  }
  return BuiltIn().m_files->Has(path) ? &BuiltIn() : nullptr;
}

std::optional<std::string> Library::File(const std::string& path) const {
  const Library* holder = Holder(path);
  return holder ? holder->m_files->Read(path) : std::nullopt;
}

const Json& Library::Source(const std::string& name) {
  if (const auto known = m_sources.find(name); known != m_sources.end()) return known->second;
  const std::string path = name + kExtension;
  Library* holder = Holder(path);
  if (!holder) throw Fault(fmt::format("there is no file {}", path));
  if (holder != this) return holder->Source(name);

  std::string error = "it cannot be read";
  const std::optional<std::string> text = m_files->Read(path);
  std::optional<Json> source =
      text ? Json::Parse(*text, Json::Comments::Allow, &error) : std::nullopt;
  if (!source) throw Fault(fmt::format("{}: {}", path, error));
  return m_sources[name] = std::move(*source);
}

Json Library::Document(const std::string& name) {
  if (const auto known = m_documents.find(name); known != m_documents.end()) return known->second;
  try {
    Json document =
        Expand(name, [this](const std::string& file) { return Source(file); }, m_expansions.get());
    return m_documents[name] = std::move(document);
  } catch (const std::runtime_error& fault) {
    throw Fault(fmt::format("{}: {}", m_name, fault.what()));
  }
}

Ref<Node> Library::Template(const std::string& name) {
  if (const auto known = m_templates.find(name); known != m_templates.end()) return *known->second;
  Library* holder = Holder(name + kExtension);
  if (!holder) return nullptr;
  return holder == this ? TemplateNodes::Load(*this, name) : holder->Template(name);
}

}  // namespace lumora
