// The frame phases of the UI thread and the callbacks that wait for a frame to
// end.
//
// A screen that rebuilds, lays out or paints runs inside a PhaseScope; while
// one is open the thread is "in a frame", and state changes requested then are
// postponed with addPostFrameCallback instead of being applied in the middle of
// the work. Post-frame callbacks run on the next turn of the event loop, after
// the event that was being handled (the whole repaint pass included), in the
// order they were added.
#pragma once

#include <functional>

namespace qorvi::frame {

enum class Phase { idle, build, layout, paint };

// The innermost phase open on this thread; idle when none is.
[[nodiscard]] Phase currentPhase();
[[nodiscard]] inline bool inFramePhase() { return currentPhase() != Phase::idle; }

class PhaseScope final {
public:
  explicit PhaseScope(Phase phase);
  ~PhaseScope();
  PhaseScope(const PhaseScope&) = delete;
  PhaseScope& operator=(const PhaseScope&) = delete;

private:
  Phase _previous;
};

// Runs `callback` once, on the next loop turn of this thread. A callback added
// while the callbacks run waits for the turn after. What a callback throws goes
// to the error guard; the others still run.
void addPostFrameCallback(std::function<void()> callback);

}  // namespace qorvi::frame
