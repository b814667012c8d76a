// The process's one QNetworkAccessManager and its TLS set-up: system CAs plus
// the deployment's trusted CAs, peer verification always on. The composition
// root hands in the extra CAs and the proxy; packages never read app settings.
#pragma once

#include <QList>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QSslConfiguration>

class QNetworkAccessManager;

namespace qorvi::app_core::request {

class NetworkEngine final {
public:
  NetworkEngine() = delete;

  // Created on first use on the calling (GUI) thread.
  [[nodiscard]] static QNetworkAccessManager& manager();

  static void setTrustedCaCertificates(const QList<QSslCertificate>& cas);
  // System CAs + trusted CAs, VerifyPeer.
  [[nodiscard]] static QSslConfiguration tlsConfiguration();
};

}  // namespace qorvi::app_core::request
