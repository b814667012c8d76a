// "After the next frame": the loop turn after the next repaint pass of any
// window of this thread. Work a change starts that the change's own frame
// does not need (a fetch whose answer comes later anyway) waits for it, so
// the frame that shows the change comes first.
#pragma once

#include <chrono>
#include <functional>

namespace qorvi::frame {

// Calls `callback` once, after the next repaint pass of any window; after
// `fallback` when no window repaints by then (nothing on screen changed).
// Callbacks added before one frame all run after it, in the order added.
void afterNextFrame(std::function<void()> callback,
                    std::chrono::milliseconds fallback = std::chrono::milliseconds(50));

}  // namespace qorvi::frame
