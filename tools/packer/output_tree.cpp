#include "tools/packer/output_tree.h"

#include <filesystem>

#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "platform/base/files.h"
#include "platform/scene/fault.h"

namespace lumora {
namespace {

// Unlike the client's own files, these are for any web server to read.
void Publish(const std::filesystem::path& path, const std::string& contents) {
  using std::filesystem::perms;
  std::filesystem::create_directories(path.parent_path());
  files::Write(path, contents);
  std::filesystem::permissions(path, perms::group_read | perms::others_read,
                               std::filesystem::perm_options::add);
}

}  // namespace

OutputTree::OutputTree(std::string folder)
    : m_folder(std::move(folder)),
      m_before(Json::Parse(files::Read(RecordPath()).value_or("")).value_or(Json())) {}

void OutputTree::Produce(const std::string& path, const std::string& recipe,
                         const std::function<std::string()>& make) {
  const std::string name = path.substr(m_folder.size() + 1);
  if (m_now.Has(name)) throw Fault(name + " is made twice");

  // The file's own hash is part of the record, so one that a failed run replaced is made again.
  const auto stamp = [&](const std::string& contents) {
    return ToHex(crypto::Sha256(crypto::Sha256(recipe) + crypto::Sha256(contents)));
  };
  std::string current = stamp(files::Read(path).value_or(""));
  if (m_before[name].AsString() != current) {
    const std::string contents = make();
    Publish(path, contents);
    current = stamp(contents);
  }
  m_now.Set(name, current);
}

void OutputTree::Finish() {
  for (const auto& [name, stamp] : m_before.Members())
    if (!m_now.Has(name) && files::IsPlainPath(name)) files::Remove(m_folder + "/" + name);
  if (m_now != m_before) files::Write(RecordPath(), m_now.DumpIndented());
}

}  // namespace lumora
