// Switches the main window between its two layouts: the small fixed window of
// the signed-out state and the large resizable trading window. Each switch
// happens once: asking for the layout the window already has does nothing.
// Each step starts once the window has done the one before (the frame's calls
// complete then), so the window is never centred or shown at a stale size.
#pragma once

#include "app/core/window_frame.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <functional>
#include <optional>

namespace qorvi::module {

// The primary display: its full size and, when the system tells, the part
// not taken by docks and panels.
struct Display {
  QSize size;
  std::optional<QSize> visibleSize;
};

// The logged-in size and minimum for a display (none: no display could be read).
struct LoggedInSizes {
  QSize size;
  QSize minimum;
};
[[nodiscard]] LoggedInSizes loggedInSizes(const std::optional<Display>& display);

// The primary display as the toolkit knows it.
[[nodiscard]] std::optional<Display> primaryDisplay();

using WindowResult = core::FrameResult;

// Completes when the window toolkit reports the window ready to show.
[[nodiscard]] QCoro::Task<WindowResult> waitWindowReady(core::WindowFrame& frame);

class WindowUtil final {
public:
  enum class Layout { unset, loggedOut, loggedIn };

  static constexpr QSize kLoggedOutSize{704, 428};
  static constexpr QSize kLoggedInMaximum{3000, 3000};
  static constexpr QSize kDefaultLoggedInSize{1440, 860};
  static constexpr QSize kDefaultLoggedInMinimum{1350, 832};

  using DisplayReader = std::function<std::optional<Display>()>;

  explicit WindowUtil(core::WindowFrame& frame, DisplayReader readDisplay = &primaryDisplay);

  // The main window's, on this engine's window frame.
  [[nodiscard]] static WindowUtil& shared();

  [[nodiscard]] Layout layout() const { return _layout; }

  // The large, resizable layout, sized to the primary display. A failure of the
  // window toolkit leaves the window shown at the logged-in size and is
  // passed on.
  [[nodiscard]] QCoro::Task<WindowResult> setWindowLogin();
  // The 704 × 428 fixed layout, centred once the window is ready.
  [[nodiscard]] QCoro::Task<WindowResult> setWindowUnLogin();

private:
  QCoro::Task<WindowResult> loginSteps();

  core::WindowFrame* _frame;
  DisplayReader _readDisplay;
  Layout _layout = Layout::unset;
  std::optional<LoggedInSizes> _sizes;  // worked out once
};

}  // namespace qorvi::module
