#include "simulator/download_routes.h"

#include <algorithm>
#include <cstring>

namespace qorvi::sim {

QByteArray downloadBytes(qint64 offset, qint64 size) {
  // Byte i is (i * 31 + i / 251) mod 256, which repeats every 251 * 256 bytes:
  // copied from one period, so large bodies cost a memcpy, not a loop per byte.
  constexpr qint64 kPeriod = kDownloadPatternPeriod;
  static const QByteArray period = [] {
    QByteArray bytes(static_cast<qsizetype>(kPeriod), Qt::Uninitialized);
    for (qint64 at = 0; at < kPeriod; ++at) bytes[static_cast<qsizetype>(at)] = static_cast<char>((at * 31 + at / 251) & 0xff);
    return bytes;
  }();
  QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
  qint64 done = 0;
  while (done < size) {
    const qint64 from = (offset + done) % kPeriod;
    const qint64 n = std::min(size - done, kPeriod - from);
    std::memcpy(bytes.data() + done, period.constData() + from, static_cast<size_t>(n));
    done += n;
  }
  return bytes;
}

void installDownloadRoutes(QHash<QString, HttpHandler>& handlers, std::function<QUrl()> foreignBase) {
  const QByteArray file = downloadBytes(0, kDownloadFileBytes);
  const auto fileReply = [file] { return HttpReply::raw(200, file, "application/octet-stream"); };
  handlers.insert(QStringLiteral("/downloads/file.bin"), [fileReply](const RecordedRequest&) { return fileReply(); });
  handlers.insert(QStringLiteral("/downloads/export"), [fileReply](const RecordedRequest& r) {
    return r.method == "POST" ? fileReply() : HttpReply::raw(405);
  });
  handlers.insert(QStringLiteral("/downloads/chunked.bin"), [file](const RecordedRequest&) {
    QList<StreamChunk> chunks;
    for (qsizetype at = 0; at < file.size(); at += 32 * 1024) chunks.append({file.mid(at, 32 * 1024), 0});
    HttpReply reply = HttpReply::eventStream(chunks);
    reply.headers = {{"Content-Type", "application/octet-stream"}};
    return reply;
  });
  handlers.insert(QStringLiteral("/downloads/redirect"), [foreignBase](const RecordedRequest&) {
    QUrl to = foreignBase();
    to.setPath(QStringLiteral("/downloads/file.bin"));
    return HttpReply::raw(302).withHeader("Location", to.toEncoded());
  });
  handlers.insert(QStringLiteral("/downloads/missing"), [](const RecordedRequest&) { return HttpReply::raw(404, "not found"); });
  handlers.insert(QStringLiteral("/downloads/drop"), [file](const RecordedRequest&) {
    return HttpReply::truncated(file.left(file.size() / 2), file.size());
  });
  handlers.insert(QStringLiteral("/downloads/large.bin"), [](const RecordedRequest& r) {
    HttpReply reply = HttpReply::raw(200, {}, "application/octet-stream");
    reply.generatedBytes = std::max<qint64>(0, r.query.queryItemValue(QStringLiteral("bytes")).toLongLong());
    return reply;
  });
}

}  // namespace qorvi::sim
