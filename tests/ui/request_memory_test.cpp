// The heap that one calculation request needs, per byte of its text: at most 5 for every hostile
// shape of bench/huge_input_bench, counted by this program's own allocator (bench/heap_peak.cpp).
// Memory is counted, not time, so the figure is the same on any machine.

#include <gtest/gtest.h>

#include <string>

#include "bench/heap_peak.h"
#include "bench/hostile_shapes.h"
#include "engine/engine.h"

namespace tarvelo {
namespace {

constexpr double kMostPerByte = 5.0;

TEST(RequestMemory, EveryHostileShapePeaksUnderFiveTimesItsLength) {
  Engine engine;
  for (const bench::Shape& shape : bench::kHostileShapes) {
    // Two sizes, so that a cost that grows faster than the text shows too.
    for (const std::size_t bytes : {std::size_t{256} << 10, std::size_t{1} << 20}) {
      const std::string text = shape.make(bytes);
      const double perByte = static_cast<double>(bench::RequestHeapPeak(engine, text)) / static_cast<double>(text.size());
      EXPECT_LE(perByte, kMostPerByte) << shape.name << " at " << text.size() << " bytes";
    }
  }
}

// The count does see what a request holds: at its end the expression box's text and the history
// line that repeats it are both there.
TEST(RequestMemory, TheCountSeesTheTextAndItsHistoryLine) {
  Engine engine;
  const std::string text = bench::Sum(1 << 20);
  EXPECT_GE(bench::RequestHeapPeak(engine, text), 2 * text.size());
}

}  // namespace
}  // namespace tarvelo
