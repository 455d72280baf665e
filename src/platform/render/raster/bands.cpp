#include "platform/render/raster/bands.h"

#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace lumora {
namespace {

// Painting threads yield to the main thread: a core shared with one gives it some nine tenths.
constexpr int kPaintingNiceness = 10;

// Below this many pixels, waking the painting threads costs more than they save.
constexpr int64_t kLeastSharedPixels = 16 * 1024;
constexpr unsigned kMostThreads = 8;
constexpr int kBandsPerThread = 4;

// The cores this process may run on, which a run held to a few of them has fewer of than the
// machine.
unsigned UsableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof(cores), &cores) == 0 && CPU_COUNT(&cores) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&cores));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

// Threads that wait for bands to paint, started when first needed.
class Painters {
 public:
  static Painters& Get() {
    static Painters painters;
    return painters;
  }

  Painters(const Painters&) = delete;

  ~Painters() {
    {
      const std::scoped_lock lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) thread.join();
  }

  // False when they are busy with another bitmap.
  bool TryPaint(int rows, const std::function<void(int, int)>& paint) {
    const std::unique_lock job(m_jobMutex, std::try_to_lock);
    if (!job.owns_lock() || m_threads.empty()) return false;
    const int threads = static_cast<int>(m_threads.size()) + 1;
    {
      const std::scoped_lock lock(m_mutex);
      m_paint = &paint;
      m_rows = rows;
      m_bandRows = std::max(1, rows / (threads * kBandsPerThread));
      m_nextRow = 0;
      m_working = static_cast<int>(m_threads.size());
      ++m_generation;
    }
    m_wake.notify_all();
    PaintBands();
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return m_working == 0; });
    m_paint = nullptr;
    return true;
  }

 private:
  Painters() {
    const unsigned cores = std::min(UsableCores(), kMostThreads);
    for (unsigned i = 1; i < cores; ++i) m_threads.emplace_back([this] { Wait(); });
  }

  void Wait() {
    RunBelowTheMainThread();
    uint64_t seen = 0;
    std::unique_lock lock(m_mutex);
    while (true) {
      m_wake.wait(lock, [&] { return m_stopping || m_generation != seen; });
      if (m_stopping) return;
      seen = m_generation;
      lock.unlock();
      PaintBands();
      lock.lock();
      if (--m_working == 0) m_done.notify_one();
    }
  }

  void PaintBands() {
    while (true) {
      const int first = m_nextRow.fetch_add(m_bandRows);
      if (first >= m_rows) return;
      (*m_paint)(first, std::min(first + m_bandRows, m_rows));
    }
  }

  std::mutex m_jobMutex;  // Held while a bitmap is being painted.
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  std::vector<std::thread> m_threads;
  const std::function<void(int, int)>* m_paint = nullptr;
  int m_rows = 0;
  int m_bandRows = 1;
  std::atomic<int> m_nextRow = 0;
  int m_working = 0;
  uint64_t m_generation = 0;
  bool m_stopping = false;
};

}  // namespace

void KeepLargeBlocksApart() {
  static const bool kept = mallopt(M_MMAP_THRESHOLD, kLargeBlock) == 1;
  (void)kept;
}

void RunBelowTheMainThread() {
  KeepLargeBlocksApart();
  // A thread id names that thread alone, so no other thread is lowered.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kPaintingNiceness);
}

void PaintInBands(int rows, int pixelsPerRow, const std::function<void(int, int)>& paint) {
  if (rows <= 0) return;
  const bool isLarge = int64_t{rows} * pixelsPerRow >= kLeastSharedPixels;
  if (!isLarge || !Painters::Get().TryPaint(rows, paint)) paint(0, rows);
}

}  // namespace lumora
