// Decoding a picture ahead of showing it (the splash screen's), off the UI
// thread. The answer always comes: the image, or why it could not be had.
// Bounded: a picture declaring more than 8192 pixels a side is refused.
#pragma once

#include "expected/expected.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

namespace qorvi::ui {

struct ImageUtils final {
  ImageUtils() = delete;

  // Bounds of a decode: sides up to 8192 pixels, 256 MiB of pixels.
  static constexpr int kMaxSide = 8192;
  static constexpr int kAllocationLimitMb = 256;

  [[nodiscard]] static QCoro::Task<Expected<QImage, QString>> decodeImage(QString file);
};

}  // namespace qorvi::ui
