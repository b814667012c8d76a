#include "app/core/window_frame.h"

#include <QDebug>

namespace qorvi::core {

namespace {
host::json sizeArgs(QSize size) { return WindowFrame::sizeArguments(size); }
}  // namespace

host::json WindowFrame::sizeArguments(QSize size) {
  host::json j = host::json::object();
  j["width"] = size.width();
  j["height"] = size.height();
  return j;
}

QCoro::Task<Expected<void, host::ChannelError>> WindowFrame::request(QString method, host::json arguments) {
  QCoro::Task<host::MethodReply> answer = _channel.invoke(method, std::move(arguments));
  const host::MethodReply reply = co_await std::move(answer);
  if (std::optional<host::ChannelError> error = host::channelErrorOf(reply, _channel.name(), method)) {
    co_return std::move(*error);
  }
  co_return Expected<void, host::ChannelError>();
}

WindowFrame::WindowFrame(host::BinaryMessenger& messenger) : _channel(messenger, QStringLiteral("window_manager")) {}

void WindowFrame::call(const QString& method, host::json arguments) {
  _channel.invokeMethod(method, std::move(arguments), [method](const host::MethodReply& reply) {
    if (reply.kind == host::MethodReply::Kind::Error) {
      qWarning() << "window_manager" << method << "failed:" << reply.code << reply.message;
    }
  });
}

void WindowFrame::applySignedOutSize() {
  setMinimumSize(kSignedOutSize);
  setMaximumSize(kSignedOutSize);
  setSize(kSignedOutSize);
  setResizable(false);
  center();
}

void WindowFrame::setMinimumSize(QSize size) { call(QStringLiteral("setMinimumSize"), sizeArgs(size)); }
void WindowFrame::setMaximumSize(QSize size) { call(QStringLiteral("setMaximumSize"), sizeArgs(size)); }
void WindowFrame::setSize(QSize size) { call(QStringLiteral("setSize"), sizeArgs(size)); }

void WindowFrame::setResizable(bool resizable) {
  host::json j = host::json::object();
  j["isResizable"] = resizable;
  call(QStringLiteral("setResizable"), j);
}

void WindowFrame::center() { call(QStringLiteral("center")); }

void WindowFrame::setTitle(const QString& title) {
  host::json j = host::json::object();
  j["title"] = title.toStdString();
  call(QStringLiteral("setTitle"), j);
}

void WindowFrame::show() { call(QStringLiteral("show")); }
void WindowFrame::hide() { call(QStringLiteral("hide")); }
void WindowFrame::startDragging() { call(QStringLiteral("startDragging")); }

}  // namespace qorvi::core
