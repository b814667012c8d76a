#include "simulator/splash_book.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace qorvi::sim {

namespace {

constexpr qsizetype kPiece = 256 * 1024;

QList<StreamChunk> chunksOf(const QByteArray& bytes) {
  QList<StreamChunk> chunks;
  for (qsizetype at = 0; at < bytes.size(); at += kPiece) chunks.append({bytes.mid(at, kPiece), 0});
  return chunks;
}

}  // namespace

QRgb splashColor(int width) { return qRgb((width / 10) % 256, (width / 7) % 256, (width / 3) % 256); }

QByteArray splashPng(int width) {
  QImage image(std::max(1, width / 32), 20, QImage::Format_RGB32);
  image.fill(QColor::fromRgb(splashColor(width)));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

void installSplashRoutes(QHash<QString, HttpHandler>& handlers, std::function<QUrl()> plainBase) {
  const auto add = [&](const QString& name, HttpHandler handler) {
    handlers.insert(QStringLiteral("/splash/") + name, std::move(handler));
  };
  for (int width : {1280, 1920, 2560}) {
    add(QStringLiteral("w%1.png").arg(width), [png = splashPng(width)](const RecordedRequest&) {
      return HttpReply::raw(200, png, "image/png");
    });
  }
  add(QStringLiteral("chunked.png"), [](const RecordedRequest&) {
    HttpReply reply = HttpReply::eventStream(chunksOf(splashPng(1280)));
    reply.headers = {{"Content-Type", "image/png"}};
    return reply;
  });
  add(QStringLiteral("missing.png"), [](const RecordedRequest&) {
    return HttpReply::raw(404, "<html><body>not found</body></html>", "text/html");
  });
  add(QStringLiteral("not-image.png"), [](const RecordedRequest&) {
    return HttpReply::raw(200, "<html><body>maintenance</body></html>", "text/html");
  });
  add(QStringLiteral("oversized.png"), [](const RecordedRequest&) {
    HttpReply reply = HttpReply::raw(200, {}, "image/png");
    reply.generatedBytes = kSplashOversizedBytes;
    return reply;
  });
  add(QStringLiteral("endless.png"), [](const RecordedRequest&) {
    static const QByteArray body(kSplashOversizedBytes, 'x');
    HttpReply reply = HttpReply::eventStream(chunksOf(body));
    reply.headers = {{"Content-Type", "image/png"}};
    return reply;
  });
  add(QStringLiteral("to-http.png"), [plainBase = std::move(plainBase)](const RecordedRequest&) {
    QUrl to = plainBase();
    to.setPath(QStringLiteral("/splash/w1280.png"));
    return HttpReply::raw(302).withHeader("Location", to.toEncoded());
  });
}

}  // namespace qorvi::sim
