// Network connectivity on the channel "connectivity": "check" answers the list
// of active connection kinds ("wifi", "ethernet", "mobile", "bluetooth", "vpn",
// "other", "none"); every change of that list is sent to App on the channel
// "connectivity_status" as the call "onChanged" whose arguments are the list.
//
// App counts only Wi-Fi and Ethernet as connected. Where the system cannot
// tell (no network-information backend, or a link of unknown medium that is
// up) the machine is taken to be online over a wired link, so a desktop
// without a network manager is never shown as offline.
#pragma once

#include "plugin_host/method_channel.h"

#include <QNetworkInformation>
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

namespace qorvi::host {
class PluginRegistrar;
}  // namespace qorvi::host

namespace qorvi::launcher {

// Where the connection kinds come from: the system, or a test.
class ConnectivitySource : public QObject {
  Q_OBJECT

public:
  [[nodiscard]] virtual QStringList kinds() const = 0;

Q_SIGNALS:
  void changed();
};

// The system's view through QNetworkInformation, when a backend loads.
class SystemConnectivitySource final : public ConnectivitySource {
  Q_OBJECT

public:
  SystemConnectivitySource();
  [[nodiscard]] QStringList kinds() const override;

  // nullopt reachability: no backend.
  [[nodiscard]] static QStringList kindsFor(std::optional<QNetworkInformation::Reachability> reachability,
                                            QNetworkInformation::TransportMedium medium);
};

class ConnectivityPlugin final : public QObject {
  Q_OBJECT

public:
  static void registerWithRegistrar(host::PluginRegistrar* registrar);
  static void registerWithRegistrar(host::PluginRegistrar* registrar, std::unique_ptr<ConnectivitySource> source);

  ConnectivityPlugin(host::BinaryMessenger& messenger, std::unique_ptr<ConnectivitySource> source);

  void handleMethodCall(const host::MethodCall& call, const host::MethodResult& result);

private:
  void onSourceChanged();

  std::unique_ptr<ConnectivitySource> _source;
  host::MethodChannel _status;
  QStringList _last;
};

}  // namespace qorvi::launcher
