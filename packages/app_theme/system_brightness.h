// The operating system's light or dark appearance, for themes that follow it.
#pragma once

#include "app_theme/base_theme.h"

#include <QCoro/QCoroTask>
#include <QDBusConnection>
#include <QObject>
#include <optional>

class QDBusMessage;

namespace qorvi::theme {

class SystemBrightness : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  // The system's appearance now; light when the system does not say.
  [[nodiscard]] virtual QCoro::Task<Brightness> platformBrightness() = 0;

Q_SIGNALS:
  // The system's appearance setting changed.
  void changed();
};

// The desktop portal's "color-scheme" (org.freedesktop.appearance): 1 is
// dark, anything else light, and light when no portal answers in time. The
// value is read once and then kept up to date from the portal's
// SettingChanged signal.
class PortalBrightness final : public SystemBrightness {
  Q_OBJECT

public:
  inline static const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
  inline static const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
  inline static const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
  inline static const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
  inline static const QString kKey = QStringLiteral("color-scheme");

  explicit PortalBrightness(QDBusConnection bus = QDBusConnection::sessionBus(), int timeoutMs = 1000,
                            QObject* parent = nullptr);

  [[nodiscard]] QCoro::Task<Brightness> platformBrightness() override;

  // A portal colour-scheme value (possibly wrapped in variants) as brightness.
  [[nodiscard]] static Brightness fromColorScheme(const QVariant& value);

private Q_SLOTS:
  void onSettingChanged(const QDBusMessage& message);

private:
  QDBusConnection _bus;
  int _timeoutMs;
  std::optional<Brightness> _known;
};

}  // namespace qorvi::theme
