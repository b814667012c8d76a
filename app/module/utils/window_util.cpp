#include "app/module/utils/window_util.h"

#include "app/core/engine_host.h"
#include "async/delay.h"

#include <QGuiApplication>
#include <QScreen>

namespace qorvi::module {

namespace {

using std::chrono::milliseconds;

// Sends the calls at once, in order, then awaits their answers: the first
// failure wins.
QCoro::Task<WindowResult> all(std::vector<QCoro::Task<WindowResult>> calls) {
  WindowResult outcome;
  for (auto& call : calls) {
    WindowResult r = co_await std::move(call);
    if (!r && outcome) {
      outcome = std::move(r);
    }
  }
  co_return outcome;
}

QCoro::Task<WindowResult> sized(core::WindowFrame& frame, const char* method, QSize size) {
  return frame.request(QString::fromLatin1(method), core::WindowFrame::sizeArguments(size));
}

QCoro::Task<WindowResult> resizable(core::WindowFrame& frame, bool on) {
  host::json arguments = host::json::object();
  arguments["isResizable"] = on;
  return frame.request(QStringLiteral("setResizable"), std::move(arguments));
}

// The minimum, the maximum and the size, sent at once.
QCoro::Task<WindowResult> limited(core::WindowFrame& frame, QSize minimum, QSize maximum, QSize size) {
  std::vector<QCoro::Task<WindowResult>> limits;
  limits.push_back(sized(frame, "setMinimumSize", minimum));
  limits.push_back(sized(frame, "setMaximumSize", maximum));
  limits.push_back(sized(frame, "setSize", size));
  QCoro::Task<WindowResult> answered = all(std::move(limits));
  co_return co_await std::move(answered);
}

// A short pause for the window to take its new size, then centred once it is
// ready to show.
QCoro::Task<WindowResult> centredWhenReady(core::WindowFrame& frame, clock::Clock& clock) {
  QCoro::Task<void> pause = async::delay(milliseconds(100), clock);
  co_await std::move(pause);
  QCoro::Task<WindowResult> ready = waitWindowReady(frame);
  if (WindowResult r = co_await std::move(ready); !r) {
    co_return r;
  }
  QCoro::Task<WindowResult> centred = frame.request(QStringLiteral("center"));
  co_return co_await std::move(centred);
}

}  // namespace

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

QCoro::Task<WindowResult> waitWindowReady(core::WindowFrame& frame) {
  return frame.request(QStringLiteral("waitUntilReadyToShow"));
}

WindowUtil::WindowUtil(core::WindowFrame& frame, clock::Clock& clock, DisplayReader readDisplay)
    : _frame(&frame), _clock(&clock), _readDisplay(std::move(readDisplay)) {}

WindowUtil& WindowUtil::shared() {
  static core::WindowFrame frame(core::EngineHost::instance().messenger());
  static WindowUtil util(frame);
  return util;
}

QCoro::Task<WindowResult> WindowUtil::setWindowLogin() {
  if (_layout == Layout::loggedIn) {
    co_return WindowResult();
  }
  QCoro::Task<WindowResult> hidden = _frame->request(QStringLiteral("hide"));
  if (WindowResult r = co_await std::move(hidden); !r) {
    co_return r;
  }
  QCoro::Task<WindowResult> steps = loginSteps();
  WindowResult outcome = co_await std::move(steps);
  if (!outcome) {
    // Whatever went wrong, the user gets a usable window.
    const QSize size = _sizes ? _sizes->size : kDefaultLoggedInSize;
    std::vector<QCoro::Task<WindowResult>> recovery;
    recovery.push_back(_frame->request(QStringLiteral("show")));
    recovery.push_back(sized(*_frame, "setSize", size));
    QCoro::Task<WindowResult> recovered = all(std::move(recovery));
    (void)co_await std::move(recovered);
    co_return outcome;
  }
  std::vector<QCoro::Task<WindowResult>> finish;
  finish.push_back(_frame->request(QStringLiteral("show")));
  // Set a second time, exact now: the first was a point narrower.
  finish.push_back(sized(*_frame, "setSize", _sizes->size));
  QCoro::Task<WindowResult> shown = all(std::move(finish));
  co_return co_await std::move(shown);
}

QCoro::Task<WindowResult> WindowUtil::loginSteps() {
  if (!_sizes) {
    _sizes = loggedInSizes(_readDisplay ? _readDisplay() : std::nullopt);
  }
  const LoggedInSizes sizes = *_sizes;
  QCoro::Task<void> settle = async::delay(milliseconds(200), *_clock);
  co_await std::move(settle);
  QCoro::Task<WindowResult> limits = limited(*_frame, sizes.minimum, kLoggedInMaximum,
                                             QSize(sizes.size.width() - 1, sizes.size.height()));
  if (WindowResult r = co_await std::move(limits); !r) {
    co_return r;
  }
  QCoro::Task<WindowResult> resized = resizable(*_frame, true);
  if (WindowResult r = co_await std::move(resized); !r) {
    co_return r;
  }
  _layout = Layout::loggedIn;
  QCoro::Task<WindowResult> centred = centredWhenReady(*_frame, *_clock);
  if (WindowResult r = co_await std::move(centred); !r) {
    co_return r;
  }
  QCoro::Task<void> rest = async::delay(milliseconds(500), *_clock);
  co_await std::move(rest);
  co_return WindowResult();
}

QCoro::Task<WindowResult> WindowUtil::setWindowUnLogin() {
  if (_layout == Layout::loggedOut) {
    co_return WindowResult();
  }
  QCoro::Task<WindowResult> limits = limited(*_frame, kLoggedOutSize, kLoggedOutSize, kLoggedOutSize);
  if (WindowResult r = co_await std::move(limits); !r) {
    co_return r;
  }
  QCoro::Task<WindowResult> centred = centredWhenReady(*_frame, *_clock);
  if (WindowResult r = co_await std::move(centred); !r) {
    co_return r;
  }
  QCoro::Task<WindowResult> fixed = resizable(*_frame, false);
  if (WindowResult r = co_await std::move(fixed); !r) {
    co_return r;
  }
  _layout = Layout::loggedOut;
  co_return WindowResult();
}

}  // namespace qorvi::module
