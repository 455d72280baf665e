#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/node.h"
#include "platform/templates/field_type.h"

namespace lumora {

struct ExpansionMemo;

// Files by relative path: a folder, an archive, or texts in memory.
class FileSource {
 public:
  virtual ~FileSource() = default;
  virtual bool Has(const std::string& path) const = 0;
  virtual std::optional<std::string> Read(const std::string& path) const = 0;
  virtual std::vector<std::string> List() const = 0;
};

std::unique_ptr<FileSource> FilesInMemory(std::map<std::string, std::string> files);

// The templates and data of the built-in resources or of one bundle. A name is a file's path
// without ".json". What a library's files name and it does not hold is looked for in its
// dependencies and then in the built-in resources, where the shared templates are "kit/...".
//
// Whatever is malformed throws a `Fault` that names the file and the place in it.
class Library {
 public:
  Library(std::string name, std::unique_ptr<FileSource> files);
  ~Library();

  // Empty until `SetBuiltIn` is called.
  static Library& BuiltIn();
  static void SetBuiltIn(std::unique_ptr<FileSource> files);

  const std::string& Name() const { return m_name; }
  void AddDependency(std::shared_ptr<Library> dependency);

  // These two tell of the library's own JSON files.
  bool Has(const std::string& name) const;
  std::vector<std::string> Names() const;

  // None when there is no such file. The template lives as long as the library.
  Ref<Node> Template(const std::string& name);

  // A data file, read afresh into a record or any other field type.
  template <class T>
  T Data(const std::string& name) {
    T data{};
    ReadField(data, Document(name), {.library = this, .where = m_name + "/" + name + ".json"});
    return data;
  }

  // A data file with its `extends` and parameters applied.
  Json Document(const std::string& name);
  // The bytes of any file, by its whole path.
  std::optional<std::string> File(const std::string& path) const;

 private:
  friend class TemplateNodes;

  Library* Holder(const std::string& path) const;
  const Json& Source(const std::string& name);

  std::string m_name;
  std::unique_ptr<FileSource> m_files;
  std::vector<std::shared_ptr<Library>> m_dependencies;
  std::map<std::string, Json> m_sources;
  std::map<std::string, Json> m_documents;
  // The files that many extend, worked out once.
  std::unique_ptr<ExpansionMemo> m_expansions;
  std::map<std::string, std::unique_ptr<Node>> m_templates;
  // The keys in `m_templates` of templates written out in fields, by their source's hash.
  std::unordered_multimap<size_t, std::pair<Json, std::string>> m_inlineKeys;
  int m_inlineCount = 0;
};

}  // namespace lumora
