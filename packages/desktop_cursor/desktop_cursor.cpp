#include "desktop_cursor/desktop_cursor.h"

#include "plugin_host/default_messenger.h"
#include "plugin_host/method_channel.h"

#include <QHash>
#include <stdexcept>

namespace qorvi::desktop_cursor {

namespace {
std::unique_ptr<DesktopCursorPlatform>& slot() {
  static std::unique_ptr<DesktopCursorPlatform> platform;
  return platform;
}

const QHash<QString, Qt::CursorShape>& shapes() {
  static const QHash<QString, Qt::CursorShape> table{
      {QStringLiteral("basic"), Qt::ArrowCursor},
      {QStringLiteral("click"), Qt::PointingHandCursor},
      {QStringLiteral("forbidden"), Qt::ForbiddenCursor},
      {QStringLiteral("noDrop"), Qt::ForbiddenCursor},
      {QStringLiteral("wait"), Qt::WaitCursor},
      {QStringLiteral("progress"), Qt::BusyCursor},
      {QStringLiteral("contextMenu"), Qt::ArrowCursor},
      {QStringLiteral("help"), Qt::WhatsThisCursor},
      {QStringLiteral("text"), Qt::IBeamCursor},
      {QStringLiteral("verticalText"), Qt::IBeamCursor},
      {QStringLiteral("cell"), Qt::CrossCursor},
      {QStringLiteral("precise"), Qt::CrossCursor},
      {QStringLiteral("move"), Qt::SizeAllCursor},
      {QStringLiteral("allScroll"), Qt::SizeAllCursor},
      {QStringLiteral("grab"), Qt::OpenHandCursor},
      {QStringLiteral("grabbing"), Qt::ClosedHandCursor},
      {QStringLiteral("alias"), Qt::DragLinkCursor},
      {QStringLiteral("copy"), Qt::DragCopyCursor},
      {QStringLiteral("disappearing"), Qt::DragMoveCursor},
      {QStringLiteral("zoomIn"), Qt::CrossCursor},
      {QStringLiteral("zoomOut"), Qt::CrossCursor},
      {QStringLiteral("none"), Qt::BlankCursor},
      {QStringLiteral("resizeColumn"), Qt::SplitHCursor},
      {QStringLiteral("resizeRow"), Qt::SplitVCursor},
      {QStringLiteral("resizeLeftRight"), Qt::SizeHorCursor},
      {QStringLiteral("resizeLeft"), Qt::SizeHorCursor},
      {QStringLiteral("resizeRight"), Qt::SizeHorCursor},
      {QStringLiteral("resizeUpDown"), Qt::SizeVerCursor},
      {QStringLiteral("resizeUp"), Qt::SizeVerCursor},
      {QStringLiteral("resizeDown"), Qt::SizeVerCursor},
      {QStringLiteral("resizeUpLeftDownRight"), Qt::SizeFDiagCursor},
      {QStringLiteral("resizeUpLeft"), Qt::SizeFDiagCursor},
      {QStringLiteral("resizeDownRight"), Qt::SizeFDiagCursor},
      {QStringLiteral("resizeUpRightDownLeft"), Qt::SizeBDiagCursor},
      {QStringLiteral("resizeUpRight"), Qt::SizeBDiagCursor},
      {QStringLiteral("resizeDownLeft"), Qt::SizeBDiagCursor},
  };
  return table;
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

std::optional<Qt::CursorShape> DesktopCursor::shape() const {
  const auto it = shapes().constFind(_kind);
  if (it == shapes().constEnd()) return std::nullopt;
  return *it;
}

DesktopCursorSession DesktopCursor::createSession(qint64 device) const { return {*this, device}; }

QCoro::Task<ActivateResult> DesktopCursorSession::activate() const {
  return DesktopCursorPlatform::instance().activateCursor(_device, _cursor.kind());
}

}  // namespace qorvi::desktop_cursor
