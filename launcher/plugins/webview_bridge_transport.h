// The page side of the script bridge, reached over a QWebChannel that lives
// in an isolated script world of the page's main frame: page scripts cannot
// reach it, so the address it reports is the calling document's own.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

namespace qorvi::launcher {

class WebviewBridgeTransport final : public QObject {
  Q_OBJECT

public:
  // (document token, document address, method, callback id, params text or
  // null when the page gave none)
  using Forward = std::function<void(const QString&, const QString&, const QString&, const QString&, const QVariant&)>;
  explicit WebviewBridgeTransport(Forward forward, QObject* parent = nullptr);

public Q_SLOTS:
  void call(const QString& token, const QString& url, const QString& method, const QString& callbackId,
            const QVariant& params) {
    _forward(token, url, method, callbackId, params);
  }

Q_SIGNALS:
  // The answer as JSON text, for the document holding `token`.
  void answered(const QString& token, const QString& callbackId, const QString& answerJson);

private:
  Forward _forward;
};

}  // namespace qorvi::launcher
