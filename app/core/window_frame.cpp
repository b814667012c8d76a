#include "app/core/window_frame.h"

#include <QDebug>
#include <vector>

namespace qorvi::core {

namespace {

QString frameChannel() { return QStringLiteral("window_manager"); }

host::json frameSizeArguments(QSize size) { return host::json{{"width", size.width()}, {"height", size.height()}}; }

// Awaits the plug-in's answer. Touches nothing of the frame that sent the
// call, which may be gone by then.
QCoro::Task<FrameResult> frameAnswer(QCoro::Task<host::MethodReply> call, QString method) {
  const host::MethodReply reply = co_await std::move(call);
  if (std::optional<host::ChannelError> error = host::channelErrorOf(reply, frameChannel(), method)) {
    qWarning() << "window_manager" << method << "failed:" << error->code << error->message;
    co_return std::move(*error);
  }
  co_return FrameResult();
}

// The calls are already sent; awaits them all, and the first failure wins.
QCoro::Task<FrameResult> allFrameCalls(std::vector<QCoro::Task<FrameResult>> calls) {
  FrameResult outcome;
  for (auto& call : calls) {
    FrameResult r = co_await std::move(call);
    if (!r && outcome) {
      outcome = std::move(r);
    }
  }
  co_return outcome;
}

}  // namespace

WindowFrame::WindowFrame(host::BinaryMessenger& messenger) : _channel(messenger, frameChannel()) {}

QCoro::Task<FrameResult> WindowFrame::send(const QString& method, host::json arguments) {
  return frameAnswer(_channel.invoke(method, std::move(arguments)), method);
}

QCoro::Task<FrameResult> WindowFrame::setSizeLimits(QSize minimum, QSize maximum, QSize size) {
  std::vector<QCoro::Task<FrameResult>> calls;
  calls.push_back(setMinimumSize(minimum));
  calls.push_back(setMaximumSize(maximum));
  calls.push_back(setSize(size));
  return allFrameCalls(std::move(calls));
}

QCoro::Task<FrameResult> WindowFrame::setMinimumSize(QSize size) {
  return send(QStringLiteral("setMinimumSize"), frameSizeArguments(size));
}

QCoro::Task<FrameResult> WindowFrame::setMaximumSize(QSize size) {
  return send(QStringLiteral("setMaximumSize"), frameSizeArguments(size));
}

QCoro::Task<FrameResult> WindowFrame::setSize(QSize size) {
  return send(QStringLiteral("setSize"), frameSizeArguments(size));
}

QCoro::Task<FrameResult> WindowFrame::setResizable(bool resizable) {
  return send(QStringLiteral("setResizable"), host::json{{"isResizable", resizable}});
}

QCoro::Task<FrameResult> WindowFrame::center() { return send(QStringLiteral("center")); }

QCoro::Task<FrameResult> WindowFrame::setTitle(const QString& title) {
  return send(QStringLiteral("setTitle"), host::json{{"title", title.toStdString()}});
}

QCoro::Task<FrameResult> WindowFrame::show() { return send(QStringLiteral("show")); }
QCoro::Task<FrameResult> WindowFrame::hide() { return send(QStringLiteral("hide")); }
QCoro::Task<FrameResult> WindowFrame::startDragging() { return send(QStringLiteral("startDragging")); }
QCoro::Task<FrameResult> WindowFrame::startResizing(const QString& edge) {
  return send(QStringLiteral("startResizing"), host::json{{"resizeEdge", edge.toStdString()}});
}
QCoro::Task<FrameResult> WindowFrame::minimize() { return send(QStringLiteral("minimize")); }
QCoro::Task<FrameResult> WindowFrame::maximize() { return send(QStringLiteral("maximize")); }
QCoro::Task<FrameResult> WindowFrame::unmaximize() { return send(QStringLiteral("unmaximize")); }

QCoro::Task<FrameResult> WindowFrame::toggleMaximized() {
  // The question goes out first; the answer decides the second call, sent on
  // a channel of the same messenger (this frame may be gone by then).
  host::MethodChannel channel = _channel;
  const host::MethodReply reply = co_await channel.invoke(QStringLiteral("isMaximized"));
  if (std::optional<host::ChannelError> error = host::channelErrorOf(reply, frameChannel(), QStringLiteral("isMaximized"))) {
    qWarning() << "window_manager isMaximized failed:" << error->code << error->message;
    co_return std::move(*error);
  }
  const bool maximized = reply.value.is_boolean() && reply.value.get<bool>();
  const QString method = maximized ? QStringLiteral("unmaximize") : QStringLiteral("maximize");
  co_return co_await frameAnswer(channel.invoke(method), method);
}

QCoro::Task<FrameResult> WindowFrame::waitUntilReadyToShow() { return send(QStringLiteral("waitUntilReadyToShow")); }

}  // namespace qorvi::core
