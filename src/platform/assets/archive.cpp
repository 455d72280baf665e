#include "platform/assets/archive.h"

#include <fmt/format.h>
#include <zip.h>

#include <ctime>

#include "platform/base/files.h"

namespace lumora {
namespace {

constexpr zip_uint64_t kMaxEntrySize = 64 << 20;
constexpr zip_uint32_t kCompressionLevel = 6;

using Source = std::unique_ptr<zip_source_t, decltype(&zip_source_free)>;

Source SourceOver(std::string_view bytes) {
  return {zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr), zip_source_free};
}

zip_t* Open(const Source& source, int flags) {
  zip_t* zip = zip_open_from_source(source.get(), flags, nullptr);
  if (zip) zip_source_keep(source.get());  // The archive took over the caller's reference.
  return zip;
}

// Zip files record local time, so this gives the same stamp in every time zone.
std::time_t FixedLocalTime() {
  std::tm noon{.tm_hour = 12, .tm_mday = 1, .tm_year = 100, .tm_isdst = -1};
  return std::mktime(&noon);
}

void Require(bool succeeded) {
  if (!succeeded) throw Fault("cannot make a zip file");
}

}  // namespace

std::string Archive::Pack(const std::map<std::string, std::string>& entries) {
  // libzip writes nothing at all for an empty archive; this is its end record alone.
  if (entries.empty()) return std::string("PK\5\6").append(18, '\0');

  const Source target = SourceOver({});
  std::unique_ptr<zip_t, decltype(&zip_discard)> zip(Open(target, ZIP_TRUNCATE), zip_discard);
  Require(zip != nullptr);
  const std::time_t stamp = FixedLocalTime();
  for (const auto& [path, contents] : entries) {
    Source source = SourceOver(contents);
    const zip_int64_t index = zip_file_add(zip.get(), path.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
    Require(index >= 0);
    source.release();
    zip_file_set_mtime(zip.get(), index, stamp, 0);
    zip_set_file_compression(zip.get(), index, ZIP_CM_DEFLATE, kCompressionLevel);
  }
  Require(zip_close(zip.get()) == 0);
  zip.release();

  zip_stat_t status;
  Require(zip_source_stat(target.get(), &status) == 0 && zip_source_open(target.get()) == 0);
  std::string bytes(status.size, '\0');
  Require(zip_source_read(target.get(), bytes.data(), bytes.size()) == std::ssize(bytes));
  return bytes;
}

Archive::Archive(std::string label, std::string bytes)
    : m_label(std::move(label)),
      m_bytes(std::move(bytes)),
      m_zip(m_bytes.empty() ? nullptr : Open(SourceOver(m_bytes), ZIP_RDONLY), zip_discard) {
  if (!m_zip) throw Fault(m_label + ": not a zip file");
  for (zip_int64_t i = 0; i < zip_get_num_entries(m_zip.get(), 0); ++i) {
    const char* name = zip_get_name(m_zip.get(), i, 0);
    const std::string path = name ? name : "";
    if (path.ends_with('/')) continue;
    if (!files::IsPlainPath(path))
      throw Fault(fmt::format("{}: unsafe entry \"{}\"", m_label, path));
    m_paths.push_back(path);
  }
}

Archive::~Archive() = default;

bool Archive::Has(const std::string& path) const {
  return zip_name_locate(m_zip.get(), path.c_str(), 0) >= 0;
}

std::optional<std::string> Archive::Read(const std::string& path) const {
  zip_stat_t status;
  if (zip_stat(m_zip.get(), path.c_str(), 0, &status) != 0) return std::nullopt;

  const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
      zip_fopen_index(m_zip.get(), status.index, 0), zip_fclose);
  if (file && status.size <= kMaxEntrySize) {
    std::string contents(status.size, '\0');
    char beyond = 0;  // The checksum is compared only on reading past the end.
    if (zip_fread(file.get(), contents.data(), contents.size()) == std::ssize(contents) &&
        zip_fread(file.get(), &beyond, 1) == 0)
      return contents;
  }
  throw Fault(fmt::format("{}: the entry \"{}\" is damaged", m_label, path));
}

}  // namespace lumora
