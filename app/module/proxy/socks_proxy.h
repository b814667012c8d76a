// The engine-wide hook every connection of this process asks for its route:
// a QNetworkProxyFactory installed as the application's, so the network
// engine's QNetworkAccessManager and every QWebSocket consult it for each new
// connection. A change of the answer applies to the next connection without
// rebuilding any client. Listening sockets and datagrams always go direct.
#pragma once

#include <QNetworkProxy>
#include <QString>
#include <functional>

namespace qorvi::proxy {

class SocksProxy final {
public:
  // Given the query of one connection, the proxy to use (NoProxy: direct).
  // Called on the thread that opens the connection.
  using Finder = std::function<QNetworkProxy(const QNetworkProxyQuery& query)>;

  SocksProxy() = delete;

  // Installs a hook over `finder` with the recorded text "DIRECT", replacing
  // any hook installed before.
  static void initProxy(Finder finder);
  // Records the directive text on the installed hook (only when it is ours);
  // the finder, not this text, decides each route.
  static void setProxy(const QString& text);
  [[nodiscard]] static bool isInstalled();
  // The recorded text. Carries credentials: never log it.
  [[nodiscard]] static QString recordedProxy();
  // Takes the hook out (tests).
  static void uninstall();
};

}  // namespace qorvi::proxy
