// Decoding a picture ahead of showing it (the splash screen's), and turning a
// picked photo into a small JPEG (the avatar's), off the UI thread. The answer
// always comes: the image or bytes, or why they could not be had. Bounded: a
// picture declaring more than 8192 pixels a side is refused before anything
// is allocated for it.
#pragma once

#include "expected/expected.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QSize>
#include <QString>

namespace qorvi::ui {

struct JpegOptions {
  // The result is scaled down (never up) until one side meets its minimum,
  // the other staying at or above its own.
  int minWidth = 512;
  int minHeight = 512;
  int quality = 30;
};

struct ImageUtils final {
  ImageUtils() = delete;

  // Bounds of a decode: sides up to 8192 pixels, 256 MiB of pixels.
  static constexpr int kMaxSide = 8192;
  static constexpr int kAllocationLimitMb = 256;
  // Only a regular file of at most this many bytes is read.
  static constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

  // `fitInto` (when valid): decoded scaled down to fit it, keeping the aspect.
  // A picture whose header declares a side over `maxSide` (at most kMaxSide)
  // is refused before it is decoded.
  [[nodiscard]] static QCoro::Task<Expected<QImage, QString>> decodeImage(QString file, QSize fitInto = QSize(),
                                                                          int maxSide = kMaxSide);
  // The photo with its orientation applied, scaled, as JPEG without metadata.
  [[nodiscard]] static QCoro::Task<Expected<QByteArray, QString>> compressToJpeg(QString file, JpegOptions options = {});
  // The same, on the calling thread (the worker's body).
  [[nodiscard]] static Expected<QByteArray, QString> compressToJpegNow(const QString& file, const JpegOptions& options);
};

}  // namespace qorvi::ui
