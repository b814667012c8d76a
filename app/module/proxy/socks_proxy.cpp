#include "app/module/proxy/socks_proxy.h"

#include <QMutex>
#include <QMutexLocker>
#include <QNetworkProxyFactory>

namespace qorvi::proxy {

namespace {

class ProxyOverrides final : public QNetworkProxyFactory {
public:
  explicit ProxyOverrides(SocksProxy::Finder finder) : _finder(std::move(finder)) {}

  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    // An HTTP proxy can neither listen nor carry datagrams.
    if (query.queryType() == QNetworkProxyQuery::TcpServer || query.queryType() == QNetworkProxyQuery::UdpSocket) {
      return {QNetworkProxy(QNetworkProxy::NoProxy)};
    }
    return {_finder ? _finder(query) : QNetworkProxy(QNetworkProxy::NoProxy)};
  }

  void setText(const QString& text) {
    QMutexLocker lock(&_textLock);
    _text = text;
  }
  [[nodiscard]] QString text() const {
    QMutexLocker lock(&_textLock);
    return _text;
  }

private:
  SocksProxy::Finder _finder;
  mutable QMutex _textLock;
  QString _text = QStringLiteral("DIRECT");
};

// Qt owns the installed factory; this remembers which one is ours.
ProxyOverrides*& installed() {
  static ProxyOverrides* hook = nullptr;
  return hook;
}

}  // namespace

void SocksProxy::initProxy(Finder finder) {
  auto* hook = new ProxyOverrides(std::move(finder));
  installed() = hook;
  // Deletes the factory installed before.
  QNetworkProxyFactory::setApplicationProxyFactory(hook);
}

void SocksProxy::setProxy(const QString& text) {
  if (installed() != nullptr) {
    installed()->setText(text);
  }
}

bool SocksProxy::isInstalled() { return installed() != nullptr; }

QString SocksProxy::recordedProxy() { return installed() != nullptr ? installed()->text() : QStringLiteral("DIRECT"); }

void SocksProxy::uninstall() {
  installed() = nullptr;
  QNetworkProxyFactory::setApplicationProxyFactory(nullptr);
}

}  // namespace qorvi::proxy
