// The QR box of the login window: 160 × 160 with a light border, showing by
// state nothing, a loading mark, the QR code of the address, or a failure
// with a refresh button.
#pragma once

#include "app/module/main/pages/user_login/login_view_model.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module::main {

// A QR symbol: width × width modules, true for dark.
struct QrMatrix {
  int width = 0;
  std::vector<bool> modules;
  [[nodiscard]] bool dark(int x, int y) const { return modules[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// The symbol of `text` at error-correction level M; none when it cannot be encoded.
[[nodiscard]] std::optional<QrMatrix> encodeQr(const QString& text);

// The symbol drawn black on white into a `side` × `side` device-pixel image,
// each module a whole number of pixels, centred (the rest is white quiet zone).
[[nodiscard]] QImage paintQr(const QrMatrix& matrix, int side);

class QrCodeInfo final : public QWidget {
  Q_OBJECT

public:
  QrCodeInfo(QrCodeStatus status, QString url, std::function<void()> refresh, QWidget* parent = nullptr);

  void setState(QrCodeStatus status, const QString& url);
  [[nodiscard]] QrCodeStatus status() const { return _status; }
  [[nodiscard]] const std::optional<QrMatrix>& matrix() const { return _matrix; }
  // Where the code and the refresh button are.
  [[nodiscard]] QRect codeRect() const;
  [[nodiscard]] QRect refreshRect() const;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QrCodeStatus _status;
  QString _url;
  std::function<void()> _refresh;
  std::optional<QrMatrix> _matrix;
  QImage _image;  // the code at the current device-pixel ratio
  qreal _imageRatio = 0;
};

}  // namespace qorvi::module::main
