// Pre-signed uploads as the broker's object storage gives them:
//   /user/oss/presignedUrl  POST (API service) {"userId", "presignedEvent"}
//                           -> {"url": "https://127.0.0.1:<web port>/oss/upload?object=…&signature=…"}
//   /oss/upload             PUT (web service) to an address handed out and
//                           not used yet: the body is kept under its object
//                           name, answered 200 with no body. A used, unknown
//                           or unsigned address is answered 403, another
//                           method 405, as object storage does. A GET of an
//                           address that took an upload reads the object.
#pragma once

#include "simulator/http_reply.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>

namespace qorvi::sim {

inline constexpr char kPresignedUrlPath[] = "/user/oss/presignedUrl";
inline constexpr char kUploadPath[] = "/oss/upload";

struct UploadedObject {
  QByteArray bytes;
  QByteArray contentType;
};

class UploadBook final {
public:
  explicit UploadBook(std::function<QUrl()> webBase) : _webBase(std::move(webBase)) {}

  // A fresh pre-signed address for one upload.
  [[nodiscard]] QUrl issue(const QString& event = QStringLiteral("AVATAR"));
  // Object name -> what was put there.
  [[nodiscard]] const QHash<QString, UploadedObject>& objects() const { return _objects; }

  [[nodiscard]] HttpReply presignedUrl(const RecordedRequest& request);
  [[nodiscard]] HttpReply upload(const RecordedRequest& request);

  void install(QHash<QString, HttpHandler>& handlers);

private:
  std::function<QUrl()> _webBase;
  QHash<QString, QString> _pending;  // signature -> object name
  QHash<QString, QString> _used;     // signature -> object name, after its upload
  QHash<QString, UploadedObject> _objects;
  int _issued = 0;
};

}  // namespace qorvi::sim
