#include "launcher/plugins/connectivity_plugin.h"

#include "launcher/plugins/plugin_channel.h"

namespace qorvi::launcher {

namespace {

using host::json;

json kindsJson(const QStringList& kinds) {
  json list = json::array();
  for (const QString& k : kinds) {
    list.push_back(k.toStdString());
  }
  return list;
}

}  // namespace

SystemConnectivitySource::SystemConnectivitySource() {
  // One backend serves the whole process; loading it again is harmless.
  if (QNetworkInformation::instance() == nullptr) {
    QNetworkInformation::loadDefaultBackend();
  }
  if (auto* info = QNetworkInformation::instance()) {
    connect(info, &QNetworkInformation::reachabilityChanged, this, &ConnectivitySource::changed);
    connect(info, &QNetworkInformation::transportMediumChanged, this, &ConnectivitySource::changed);
  }
}

QStringList SystemConnectivitySource::kinds() const {
  const auto* info = QNetworkInformation::instance();
  if (info == nullptr) {
    return kindsFor(std::nullopt, QNetworkInformation::TransportMedium::Unknown);
  }
  const auto features = info->supportedFeatures();
  std::optional<QNetworkInformation::Reachability> reachability;
  if (features.testFlag(QNetworkInformation::Feature::Reachability)) {
    reachability = info->reachability();
  }
  const auto medium = features.testFlag(QNetworkInformation::Feature::TransportMedium)
                          ? info->transportMedium()
                          : QNetworkInformation::TransportMedium::Unknown;
  return kindsFor(reachability, medium);
}

QStringList SystemConnectivitySource::kindsFor(std::optional<QNetworkInformation::Reachability> reachability,
                                               QNetworkInformation::TransportMedium medium) {
  using R = QNetworkInformation::Reachability;
  using M = QNetworkInformation::TransportMedium;
  if (reachability == R::Disconnected) {
    return {QStringLiteral("none")};
  }
  // Not knowing the reachability is read as online.
  switch (medium) {
  case M::WiFi:
    return {QStringLiteral("wifi")};
  case M::Cellular:
    return {QStringLiteral("mobile")};
  case M::Bluetooth:
    return {QStringLiteral("bluetooth")};
  case M::Ethernet:
  case M::Unknown:
  default:
    return {QStringLiteral("ethernet")};
  }
}

void ConnectivityPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  registerWithRegistrar(registrar, std::make_unique<SystemConnectivitySource>());
}

void ConnectivityPlugin::registerWithRegistrar(host::PluginRegistrar* registrar,
                                               std::unique_ptr<ConnectivitySource> source) {
  auto plugin = std::make_shared<ConnectivityPlugin>(registrar->messenger(), std::move(source));
  bindChannel(registrar, QStringLiteral("connectivity"), plugin);
}

ConnectivityPlugin::ConnectivityPlugin(host::BinaryMessenger& messenger, std::unique_ptr<ConnectivitySource> source)
    : _source(std::move(source)), _status(messenger, QStringLiteral("connectivity_status")) {
  _last = _source->kinds();
  connect(_source.get(), &ConnectivitySource::changed, this, &ConnectivityPlugin::onSourceChanged);
}

void ConnectivityPlugin::onSourceChanged() {
  // The backend reports reachability and medium apart; App hears each
  // resulting list once.
  QStringList kinds = _source->kinds();
  if (kinds == _last) {
    return;
  }
  _last = kinds;
  _status.invokeMethod(QStringLiteral("onChanged"), kindsJson(kinds), {});
}

void ConnectivityPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) {
  if (call.method == u"check") {
    result.success(kindsJson(_source->kinds()));
  } else {
    result.notImplemented();
  }
}

}  // namespace qorvi::launcher
