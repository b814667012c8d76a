#include "simulator/icon_routes.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QtEndian>
#include <zlib.h>

namespace qorvi::sim {

namespace {

QByteArray encoded(const char* format) {
  QImage image(48, 48, QImage::Format_ARGB32);
  image.fill(QColor::fromRgba(kIconColor));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QByteArray pngChunk(const char* type, const QByteArray& data) {
  QByteArray chunk;
  chunk.resize(4);
  qToBigEndian<quint32>(static_cast<quint32>(data.size()), chunk.data());
  QByteArray body = QByteArray(type, 4) + data;
  chunk += body;
  QByteArray crc(4, '\0');
  qToBigEndian<quint32>(static_cast<quint32>(
                            crc32(0, reinterpret_cast<const Bytef*>(body.constData()), static_cast<uInt>(body.size()))),
                        crc.data());
  return chunk + crc;
}

// A well-formed PNG start whose header declares 30000 × 30000 RGBA: decoding
// it in full would take 3.6 GB.
QByteArray bombPng() {
  QByteArray header(13, '\0');
  qToBigEndian<quint32>(30000, header.data());
  qToBigEndian<quint32>(30000, header.data() + 4);
  header[8] = 8;  // bit depth
  header[9] = 6;  // RGBA
  const QByteArray row(1 + 30000 * 4, '\0');
  QByteArray raw;
  for (int i = 0; i < 4; ++i) raw += row;
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  QByteArray deflated(static_cast<qsizetype>(size), '\0');
  compress(reinterpret_cast<Bytef*>(deflated.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
           static_cast<uLong>(raw.size()));
  deflated.resize(static_cast<qsizetype>(size));
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", deflated) +
         pngChunk("IEND", {});
}

// The smallest GIF: one transparent pixel.
const QByteArray kGif = QByteArray::fromHex(
    "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

const QByteArray kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">"
    "<rect width=\"48\" height=\"48\" fill=\"#2E86DE\"/></svg>";

}  // namespace

QByteArray iconPng() {
  static const QByteArray png = encoded("PNG");
  return png;
}

void installIconRoutes(QHash<QString, HttpHandler>& handlers, std::function<QUrl()> plainBase) {
  const auto add = [&](const char* name, HttpHandler handler) {
    handlers.insert(QStringLiteral("/icons/") + QLatin1String(name), std::move(handler));
  };
  add("logo.png", [](const RecordedRequest&) { return HttpReply::raw(200, iconPng(), "image/png"); });
  add("logo.svg", [](const RecordedRequest&) { return HttpReply::raw(200, kSvg, "image/svg+xml"); });
  add("logo.jpg", [](const RecordedRequest&) {
    static const QByteArray jpeg = encoded("JPG");
    return HttpReply::raw(200, jpeg, "image/jpeg");
  });
  add("logo.gif", [](const RecordedRequest&) { return HttpReply::raw(200, kGif, "image/gif"); });
  add("missing.png", [](const RecordedRequest&) { return HttpReply::raw(404, "not found"); });
  add("slow.png", [](const RecordedRequest&) { return HttpReply::raw(200, iconPng(), "image/png").after(300); });
  add("dropped.png", [](const RecordedRequest&) {
    const QByteArray png = iconPng();
    return HttpReply::truncated(png.left(png.size() / 2), png.size() * 4, "image/png");
  });
  add("huge.png", [](const RecordedRequest&) {
    return HttpReply::raw(200, QByteArray(6 * 1024 * 1024, 'x'), "image/png");
  });
  add("bomb.png", [](const RecordedRequest&) {
    static const QByteArray bomb = bombPng();
    return HttpReply::raw(200, bomb, "image/png");
  });
  add("to-http.png", [plainBase = std::move(plainBase)](const RecordedRequest&) {
    QUrl to = plainBase();
    to.setPath(QStringLiteral("/icons/logo.png"));
    return HttpReply::raw(302).withHeader("Location", to.toEncoded());
  });
}

}  // namespace qorvi::sim
