#include "app_theme/system_brightness.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPointer>

namespace qorvi::theme {

namespace {

constexpr uint kPreferDark = 1;

QVariant unwrap(QVariant value) {
  // The portal's Read answers a variant inside a variant.
  for (int depth = 0; depth < 4 && value.canConvert<QDBusVariant>() &&
                      value.metaType() == QMetaType::fromType<QDBusVariant>();
       ++depth) {
    value = value.value<QDBusVariant>().variant();
  }
  return value;
}

}  // namespace

PortalBrightness::PortalBrightness(QDBusConnection bus, int timeoutMs, QObject* parent)
    : SystemBrightness(parent), _bus(std::move(bus)), _timeoutMs(timeoutMs) {
  if (_bus.isConnected()) {
    _bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(onSettingChanged(QDBusMessage)));
  }
}

Brightness PortalBrightness::fromColorScheme(const QVariant& value) {
  const QVariant v = unwrap(value);
  bool ok = false;
  const uint scheme = v.toUInt(&ok);
  return ok && scheme == kPreferDark ? Brightness::dark : Brightness::light;
}

QCoro::Task<Brightness> PortalBrightness::platformBrightness() {
  if (_known) co_return *_known;
  if (!_bus.isConnected()) co_return Brightness::light;
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
  message << kNamespace << kKey;
  QPointer<PortalBrightness> self(this);
  const QDBusPendingCall call = _bus.asyncCall(message, _timeoutMs);
  const QDBusMessage reply = co_await call;
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) co_return Brightness::light;
  const Brightness brightness = fromColorScheme(reply.arguments().constFirst());
  if (self && !self->_known) self->_known = brightness;
  co_return self && self->_known ? *self->_known : brightness;
}

void PortalBrightness::onSettingChanged(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (args.size() < 3 || args.at(0).toString() != kNamespace || args.at(1).toString() != kKey) return;
  _known = fromColorScheme(args.at(2));
  Q_EMIT changed();
}

}  // namespace qorvi::theme
