/*
 * Replaces the program's global operator new and delete with versions that keep a running count of
 * heap bytes in use and their high-water mark, and uses them to measure one calculation request.
 * RequestHeapPeak builds an engine, a silent view and a model, then sets the peak to what is in
 * use now. Only then are the text set and the request run, so the result covers the model's copy
 * of the text and everything the request holds at once.
 */
#include "bench/heap_peak.h"

#include <malloc.h>

#include <cstdlib>
#include <new>
#include <string_view>

#include "app/calculator_model.h"
#include "engine/engine.h"

// Every operator new and delete of the program goes through these.
namespace {
std::size_t gHeapInUse = 0;
std::size_t gHeapPeak = 0;

void* CountedAllocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  // The block's usable size is counted, not the size asked for, so CountedFree can subtract
  // exactly the same amount knowing only the pointer. A request for 0 bytes still gets a distinct
  // block.
  gHeapInUse += malloc_usable_size(p);
  if (gHeapInUse > gHeapPeak) gHeapPeak = gHeapInUse;
  return p;
}

void CountedFree(void* p) noexcept {
  if (!p) return;
  gHeapInUse -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return CountedAllocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }

namespace tarvelo::bench {

namespace {
class SilentView : public app::CalculatorView {
 public:
  void ShowWarning(std::string_view, std::string_view) override {}
};
}  // namespace

std::size_t RequestHeapPeak(const std::string& text) {
  Engine engine;
  SilentView view;
  app::CalculatorModel model(engine, view);
  const std::size_t before = gHeapInUse;
  gHeapPeak = before;
  model.SetExpressionText(text);
  model.Calculate();
  return gHeapPeak - before;
}

}  // namespace tarvelo::bench
