// Internals shared by the plain and the streaming exchange of NetworkEngine.
#pragma once

#include "app_core/request/http_types.h"

#include <QByteArray>
#include <QIODevice>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <functional>

namespace qorvi::app_core::request::detail {

// An upload body that cannot be rewound: the transport cannot re-send it.
class OneShotDevice final : public QIODevice {
public:
  explicit OneShotDevice(QByteArray data, QObject* parent = nullptr);
  bool isSequential() const override { return true; }
  bool reset() override { return false; }
  bool seek(qint64) override { return false; }
  qint64 bytesAvailable() const override { return (_data.size() - _pos) + QIODevice::bytesAvailable(); }
  bool atEnd() const override { return _pos >= _data.size(); }

protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

private:
  QByteArray _data;
  qint64 _pos = 0;
};

[[nodiscard]] bool isIdempotent(const QString& method);
[[nodiscard]] QNetworkRequest buildRequest(const RequestOptions& options);
// Starts the request on the engine's manager; the reply is the caller's.
[[nodiscard]] QNetworkReply* startReply(const RequestOptions& options);

// What a transfer has observed so far, to judge whether request bytes may
// have reached the server.
struct Progress {
  bool startedConnecting = false;
  bool encrypted = false;
  bool requestSent = false;
  bool uploaded = false;
  bool gotHeaders = false;

  [[nodiscard]] bool mayHaveSent() const {
    // A reply that never started a connection of its own may be riding a
    // kept-alive one: its bytes may be out before we hear of it.
    if (requestSent || uploaded || gotHeaders || encrypted) {
      return true;
    }
    return !startedConnecting;
  }
};

enum class AbortReason { none, cancel, connectTimeout, sendTimeout, receiveTimeout, bodyTooLarge };

[[nodiscard]] Headers responseHeaders(const QNetworkReply& reply);
// The answer as received: status, headers, decoded body.
[[nodiscard]] Response makeResponse(const QNetworkReply& reply, const RequestOptions& options, QByteArray body);
// The answer without its body: status, headers, redirects.
[[nodiscard]] Response makeResponseHead(const QNetworkReply& reply, const RequestOptions& options);
[[nodiscard]] std::shared_ptr<const Json> decodeBody(const QByteArray& body, const QByteArray& contentType);
// The failure for a reply that ended with an error (or a status outside 2xx).
[[nodiscard]] HttpError makeError(const QNetworkReply& reply, const RequestOptions& options, AbortReason reason,
                                  const Progress& progress, const QString& cancelReason,
                                  std::optional<Response> response);
[[nodiscard]] HttpError timeoutError(HttpErrorKind kind, const RequestOptions& options, int ms, bool mayHaveSent);

// Tests: how long an urgent request's body may wait for the HTTP thread's ask.
void setUrgentHandOverMsForTesting(int ms);
// Tests: while held, connections wait as they do while the start-up read of
// the system's CAs runs; releasing lets them go from the event loop.
void holdCaWaitersForTesting(bool hold);
// Tests: runs on the thread that parsed an answer's body, after the parse
// (not for the small bodies parsed where they arrive).
void setAnswerDecodedHookForTesting(std::function<void()> hook);

}  // namespace qorvi::app_core::request::detail
