// App's side of the house cursor plug-in (channel "desktop_cursor"): shows a
// native cursor shape for a pointer device, e.g. the diagonal resize cursors
// "resizeUpRightDownLeft" and "resizeUpLeftDownRight" of a workspace card.
#pragma once

#include "plugin_host/channel_result.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

namespace qorvi::host {
class BinaryMessenger;
class MethodChannel;
}  // namespace qorvi::host

namespace qorvi::desktop_cursor {

using ActivateResult = host::ChannelResult<bool>;

class DesktopCursorPlatform {
public:
  virtual ~DesktopCursorPlatform() = default;
  // "activateCursor" {"device", "kind"}; completes when the native side answers.
  [[nodiscard]] virtual QCoro::Task<ActivateResult> activateCursor(qint64 device, QString kind) = 0;

  // A MethodChannelDesktopCursor on the engine's default messenger, made at first use.
  [[nodiscard]] static DesktopCursorPlatform& instance();
  static void setInstance(std::unique_ptr<DesktopCursorPlatform> platform);
};

class MethodChannelDesktopCursor final : public DesktopCursorPlatform {
public:
  inline static const QString kChannel = QStringLiteral("desktop_cursor");

  explicit MethodChannelDesktopCursor(host::BinaryMessenger& messenger);
  ~MethodChannelDesktopCursor() override;

  [[nodiscard]] QCoro::Task<ActivateResult> activateCursor(qint64 device, QString kind) override;

private:
  std::unique_ptr<host::MethodChannel> _channel;
};

class DesktopCursorSession;

// A native cursor shape by name.
class DesktopCursor final {
public:
  explicit DesktopCursor(QString kind) : _kind(std::move(kind)) {}
  [[nodiscard]] const QString& kind() const { return _kind; }
  // The X11 shape the kind is shown with (kinds without a shape of their own
  // take the nearest one); nothing for "defer" and unknown kinds. A widget
  // that shows the cursor itself (a card's resize handle) sets this shape.
  [[nodiscard]] std::optional<Qt::CursorShape> shape() const;
  [[nodiscard]] DesktopCursorSession createSession(qint64 device) const;

private:
  QString _kind;
};

// The cursor shown for one pointer device.
class DesktopCursorSession final {
public:
  DesktopCursorSession(DesktopCursor cursor, qint64 device) : _cursor(std::move(cursor)), _device(device) {}
  [[nodiscard]] const DesktopCursor& cursor() const { return _cursor; }
  [[nodiscard]] qint64 device() const { return _device; }
  [[nodiscard]] QCoro::Task<ActivateResult> activate() const;

private:
  DesktopCursor _cursor;
  qint64 _device;
};

}  // namespace qorvi::desktop_cursor
