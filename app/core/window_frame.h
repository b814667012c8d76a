// App's handle on its window's frame: the "window_manager" channel of the
// main window's window-frame plug-in, as typed calls.
//
// Each call completes when the window has done it: a size, position or
// resizability change once the window system has the window as asked, show
// once the window is on screen. A change that leaves the window as it was
// completes at once. A call is sent as soon as it is made, so calls made one
// after another arrive in that order.
//
// A caller that does not need the outcome may drop the task: the call still
// goes out and runs to its end, and a failure is logged.
#pragma once

#include "expected/expected.h"
#include "plugin_host/channel_result.h"
#include "plugin_host/method_channel.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace qorvi::core {

using FrameResult = Expected<void, host::ChannelError>;

class WindowFrame final {
public:
  explicit WindowFrame(host::BinaryMessenger& messenger);

  // The minimum, then the maximum, then the size; completes when all three
  // are done, with the first failure if any.
  QCoro::Task<FrameResult> setSizeLimits(QSize minimum, QSize maximum, QSize size);
  QCoro::Task<FrameResult> setMinimumSize(QSize size);
  QCoro::Task<FrameResult> setMaximumSize(QSize size);
  QCoro::Task<FrameResult> setSize(QSize size);
  QCoro::Task<FrameResult> setResizable(bool resizable);
  // Centres the window on its screen's available area.
  QCoro::Task<FrameResult> center();
  QCoro::Task<FrameResult> setTitle(const QString& title);
  QCoro::Task<FrameResult> show();
  QCoro::Task<FrameResult> hide();
  // Hands the pointer to the window system to move the window.
  QCoro::Task<FrameResult> startDragging();
  // Hands the pointer to the window system to resize the window from `edge`:
  // "top", "bottom", "left", "right", "topLeft", "topRight", "bottomLeft" or
  // "bottomRight".
  QCoro::Task<FrameResult> startResizing(const QString& edge);
  QCoro::Task<FrameResult> minimize();
  QCoro::Task<FrameResult> maximize();
  QCoro::Task<FrameResult> unmaximize();
  // Asks whether the window is maximized, then restores or maximizes it.
  QCoro::Task<FrameResult> toggleMaximized();
  // Completes when the window toolkit reports the window ready to show.
  QCoro::Task<FrameResult> waitUntilReadyToShow();

private:
  QCoro::Task<FrameResult> send(const QString& method, host::json arguments = nullptr);

  host::MethodChannel _channel;
};

}  // namespace qorvi::core
