// Decoding a picture ahead of showing it (the splash screen's), off the UI
// thread. The answer always comes: the image, or why it could not be had.
#pragma once

#include "expected/expected.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>

namespace qorvi::ui {

struct ImageUtils final {
  ImageUtils() = delete;

  [[nodiscard]] static QCoro::Task<Expected<QImage, QString>> decodeImage(QString file);
};

}  // namespace qorvi::ui
