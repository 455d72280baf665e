/*
 * Writes the packer's files and keeps a record that maps each file's name to a stamp of its recipe
 * and bytes. The constructor loads the last run's record, `ProduceAll` makes what no longer
 * matches it on several threads and writes the results in order on the calling one, and `Finish`
 * removes leftovers and saves the new record. `Finish` must come after the last product, since it
 * deletes recorded files that this run has not produced.
 */
#include "tools/packer/output_tree.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <optional>
#include <thread>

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

// The file's own hash is part of the record, so one that a failed run replaced is made again.
std::string Stamp(const std::string& recipe, const std::string& contents) {
  // Hashing each part first gives both a fixed length, so "ab" with "c" cannot give the same input
  // as "a" with "bc".
  return ToHex(crypto::Sha256(crypto::Sha256(recipe) + crypto::Sha256(contents)));
}

// The cores this process may run on, which a run held to a few of them has fewer of than the
// machine.
unsigned UsableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof(cores), &cores) == 0 && CPU_COUNT(&cores) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&cores));
  }
  // `hardware_concurrency` may return 0 when the count is unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

OutputTree::OutputTree(std::string folder)
    : m_folder(std::move(folder)),
      m_before(Json::Parse(files::Read(RecordPath()).value_or("")).value_or(Json())) {}

void OutputTree::Produce(const std::string& path, const std::string& recipe,
                         const std::function<std::string()>& make) {
  ProduceAll({{.path = path, .recipe = recipe, .make = make}});
}

void OutputTree::ProduceAll(const std::vector<Product>& products) {
  struct Outcome {
    std::string before;
    std::string stamp;
    std::optional<std::string> contents;  // Only where it was made.
    std::exception_ptr error;
  };
  // Sized before the threads start: each writes only to the elements whose index it drew, so no
  // lock is needed.
  std::vector<Outcome> outcomes(products.size());
  for (size_t i = 0; i < products.size(); ++i)
    outcomes[i].before = m_before[NameOf(products[i].path)].AsString();

  const auto bringUpToDate = [&](size_t i) {
    const Product& product = products[i];
    Outcome& outcome = outcomes[i];
    try {
      outcome.stamp = Stamp(product.recipe, files::Read(product.path).value_or(""));
      if (outcome.before == outcome.stamp) return;
      outcome.contents = product.make();
      outcome.stamp = Stamp(product.recipe, *outcome.contents);
    } catch (...) {
      // An exception that left a `jthread` would end the process, so it waits here for the ordered
      // loop below.
      outcome.error = std::current_exception();
    }
  };
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t i = next++; i < products.size(); i = next++) bringUpToDate(i);
  };
  {
    std::vector<std::jthread> threads;
    const size_t count = std::min<size_t>(UsableCores(), products.size());
    // Starts at 1 because the calling thread works too. The end of this block joins the others,
    // and only then are the outcomes complete.
    for (size_t i = 1; i < count; ++i) threads.emplace_back(work);
    work();
  }

  for (size_t i = 0; i < products.size(); ++i) {
    const std::string name = NameOf(products[i].path);
    if (m_now.Has(name)) throw Fault(name + " is made twice");
    Outcome& outcome = outcomes[i];
    if (outcome.error) std::rethrow_exception(outcome.error);
    if (outcome.contents) Publish(products[i].path, *outcome.contents);
    outcome.contents.reset();
    m_now.Set(name, outcome.stamp);
  }
}

void OutputTree::Finish() {
  // The names come from a file on disk and lead to deletion, hence the check.
  for (const auto& [name, stamp] : m_before.Members())
    if (!m_now.Has(name) && files::IsPlainPath(name)) files::Remove(m_folder + "/" + name);
  if (m_now != m_before) files::Write(RecordPath(), m_now.DumpIndented());
}

}  // namespace lumora
