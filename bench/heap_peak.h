#pragma once
// The heap peak of one calculation request, counted by the program's own operator new and delete
// (heap_peak.cpp replaces them: link it only into programs that measure).

#include <cstddef>
#include <string>

namespace tarvelo {
class Engine;
}

namespace tarvelo::bench {

// The heap that one request on text takes at its peak, above what the program held before the text
// was set: the text itself, as the expression box holds it, included. The request runs on a thread
// of its own, so that buffers an earlier request left on this thread cannot hide what a first one
// needs. Not for use while other threads allocate.
std::size_t RequestHeapPeak(Engine& engine, const std::string& text);

}  // namespace tarvelo::bench
