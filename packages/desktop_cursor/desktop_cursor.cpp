#include "desktop_cursor/desktop_cursor.h"

#include "plugin_host/default_messenger.h"
#include "plugin_host/method_channel.h"

#include <stdexcept>

namespace qorvi::desktop_cursor {

namespace {
std::unique_ptr<DesktopCursorPlatform>& slot() {
  static std::unique_ptr<DesktopCursorPlatform> platform;
  return platform;
}
}  // namespace

DesktopCursorPlatform& DesktopCursorPlatform::instance() {
  if (!slot()) {
    host::BinaryMessenger* messenger = host::defaultMessenger();
    if (messenger == nullptr) throw std::logic_error("desktop cursor used before the engine's messenger exists");
    slot() = std::make_unique<MethodChannelDesktopCursor>(*messenger);
  }
  return *slot();
}

void DesktopCursorPlatform::setInstance(std::unique_ptr<DesktopCursorPlatform> platform) {
  slot() = std::move(platform);
}

MethodChannelDesktopCursor::MethodChannelDesktopCursor(host::BinaryMessenger& messenger)
    : _channel(std::make_unique<host::MethodChannel>(messenger, kChannel)) {}

MethodChannelDesktopCursor::~MethodChannelDesktopCursor() = default;

QCoro::Task<ActivateResult> MethodChannelDesktopCursor::activateCursor(qint64 device, QString kind) {
  const QString method = QStringLiteral("activateCursor");
  host::json arguments = host::json::object();
  arguments["device"] = device;
  arguments["kind"] = kind.toStdString();
  const host::MethodReply reply = co_await _channel->invoke(method, std::move(arguments));
  ActivateResult result;
  result.error = host::channelErrorOf(reply, _channel->name(), method);
  if (result.ok()) result.value = true;
  co_return result;
}

DesktopCursorSession DesktopCursor::createSession(qint64 device) const { return {*this, device}; }

QCoro::Task<ActivateResult> DesktopCursorSession::activate() const {
  return DesktopCursorPlatform::instance().activateCursor(_device, _cursor.kind());
}

}  // namespace qorvi::desktop_cursor
