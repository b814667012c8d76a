#include "simulator/upload_routes.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

namespace qorvi::sim {

namespace {

HttpReply storageError(int status, const char* code) {
  return HttpReply::raw(status, QByteArray("<Error><Code>") + code + "</Code></Error>", "application/xml");
}

}  // namespace

QUrl UploadBook::issue(const QString& event) {
  const QString object = event.toLower() + u'/' + QString::number(++_issued) + QStringLiteral(".jpg");
  const QByteArray nonce = QByteArray::number(QRandomGenerator::global()->generate64());
  const QString signature =
      QString::fromLatin1(QCryptographicHash::hash(object.toUtf8() + nonce, QCryptographicHash::Sha256).toHex());
  _pending.insert(signature, object);
  QUrl url = _webBase();
  url.setPath(QLatin1String(kUploadPath));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("object"), object);
  query.addQueryItem(QStringLiteral("signature"), signature);
  url.setQuery(query);
  return url;
}

HttpReply UploadBook::presignedUrl(const RecordedRequest& request) {
  const Json body = request.json().value_or(Json());
  const Json event = body.is_object() ? body.value("presignedEvent", Json()) : Json();
  if (!event.is_string()) {
    return HttpReply::failure(QStringLiteral("400"), QStringLiteral("presignedEvent missing"));
  }
  return HttpReply::success({{"url", issue(QString::fromStdString(event.get<std::string>())).toString().toStdString()}});
}

HttpReply UploadBook::upload(const RecordedRequest& request) {
  const QString signature = request.query.queryItemValue(QStringLiteral("signature"), QUrl::FullyDecoded);
  const QString object = request.query.queryItemValue(QStringLiteral("object"), QUrl::FullyDecoded);
  if (request.method == "GET") {
    // The address an upload went to reads the object back (an avatar shown).
    const auto stored = _objects.constFind(object);
    if (_used.value(signature) != object || stored == _objects.constEnd()) return storageError(403, "AccessDenied");
    return HttpReply::raw(200, stored->bytes, stored->contentType == "image/*" ? "image/jpeg" : stored->contentType);
  }
  if (request.method != "PUT") {
    return storageError(405, "MethodNotAllowed");
  }
  const auto pending = _pending.constFind(signature);
  if (signature.isEmpty() || pending == _pending.constEnd() || *pending != object) {
    return storageError(403, "AccessDenied");
  }
  _pending.erase(pending);
  _used.insert(signature, object);
  _objects.insert(object, UploadedObject{request.body, request.header("Content-Type")});
  return HttpReply::raw(200, {}, {});
}

void UploadBook::install(QHash<QString, HttpHandler>& handlers) {
  handlers.insert(QLatin1String(kPresignedUrlPath), [this](const RecordedRequest& r) { return presignedUrl(r); });
  handlers.insert(QLatin1String(kUploadPath), [this](const RecordedRequest& r) { return upload(r); });
}

}  // namespace qorvi::sim
