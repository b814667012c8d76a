#include "app/module/utils/base/window_util.h"

#include "app/core/engine_host.h"

#include <QGuiApplication>
#include <QScreen>

namespace qorvi::module {

LoggedInSizes loggedInSizes(const std::optional<Display>& display) {
  if (!display) {
    return {WindowUtil::kDefaultLoggedInSize, WindowUtil::kDefaultLoggedInMinimum};
  }
  const QSize screen = display->visibleSize && !display->visibleSize->isEmpty() ? *display->visibleSize : display->size;
  return {WindowUtil::kDefaultLoggedInSize.boundedTo(screen), WindowUtil::kDefaultLoggedInMinimum.boundedTo(screen)};
}

std::optional<Display> primaryDisplay() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return std::nullopt;
  }
  return Display{screen->geometry().size(), screen->availableGeometry().size()};
}

QCoro::Task<WindowResult> waitWindowReady(core::WindowFrame& frame) { return frame.waitUntilReadyToShow(); }

WindowUtil::WindowUtil(core::WindowFrame& frame, DisplayReader readDisplay)
    : _frame(&frame), _readDisplay(std::move(readDisplay)) {}

WindowUtil& WindowUtil::shared() {
  static core::WindowFrame frame(core::EngineHost::instance().messenger());
  static WindowUtil util(frame);
  return util;
}

QCoro::Task<WindowResult> WindowUtil::setWindowLogin() {
  if (_layout == Layout::loggedIn) {
    co_return WindowResult();
  }
  QCoro::Task<WindowResult> hidden = _frame->hide();
  if (WindowResult r = co_await std::move(hidden); !r) {
    co_return r;
  }
  QCoro::Task<WindowResult> steps = loginSteps();
  const WindowResult outcome = co_await std::move(steps);
  // Shown at the logged-in size either way: whatever went wrong, the user gets
  // a usable window. The size is set a second time, exact now: the first was
  // a point narrower.
  const QSize size = _sizes ? _sizes->size : kDefaultLoggedInSize;
  QCoro::Task<WindowResult> shown = _frame->show();
  QCoro::Task<WindowResult> sized = _frame->setSize(size);
  const WindowResult showing = co_await std::move(shown);
  const WindowResult sizing = co_await std::move(sized);
  if (!outcome) {
    co_return outcome;
  }
  co_return !showing ? showing : sizing;
}

QCoro::Task<WindowResult> WindowUtil::loginSteps() {
  if (!_sizes) {
    _sizes = loggedInSizes(_readDisplay ? _readDisplay() : std::nullopt);
  }
  const LoggedInSizes sizes = *_sizes;
  QCoro::Task<WindowResult> limits =
      _frame->setSizeLimits(sizes.minimum, kLoggedInMaximum, QSize(sizes.size.width() - 1, sizes.size.height()));
  if (WindowResult r = co_await std::move(limits); !r) {
    co_return r;
  }
  QCoro::Task<WindowResult> resizable = _frame->setResizable(true);
  if (WindowResult r = co_await std::move(resizable); !r) {
    co_return r;
  }
  _layout = Layout::loggedIn;
  QCoro::Task<WindowResult> ready = waitWindowReady(*_frame);
  if (WindowResult r = co_await std::move(ready); !r) {
    co_return r;
  }
  QCoro::Task<WindowResult> centred = _frame->center();
  co_return co_await std::move(centred);
}

QCoro::Task<WindowResult> WindowUtil::setWindowUnLogin() {
  if (_layout == Layout::loggedOut) {
    co_return WindowResult();
  }
  QCoro::Task<WindowResult> limits = _frame->setSizeLimits(kLoggedOutSize, kLoggedOutSize, kLoggedOutSize);
  if (WindowResult r = co_await std::move(limits); !r) {
    co_return r;
  }
  QCoro::Task<WindowResult> ready = waitWindowReady(*_frame);
  if (WindowResult r = co_await std::move(ready); !r) {
    co_return r;
  }
  QCoro::Task<WindowResult> centred = _frame->center();
  if (WindowResult r = co_await std::move(centred); !r) {
    co_return r;
  }
  QCoro::Task<WindowResult> fixed = _frame->setResizable(false);
  if (WindowResult r = co_await std::move(fixed); !r) {
    co_return r;
  }
  _layout = Layout::loggedOut;
  co_return WindowResult();
}

}  // namespace qorvi::module
