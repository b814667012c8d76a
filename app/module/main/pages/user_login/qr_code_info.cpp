#include "app/module/main/pages/user_login/qr_code_info.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_theme/login_window_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <qrencode.h>

namespace qorvi::module::main {

std::optional<QrMatrix> encodeQr(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  QRcode* code = QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char*>(bytes.constData()), 0,
                                   QR_ECLEVEL_M);
  if (code == nullptr) return std::nullopt;
  QrMatrix m;
  m.width = code->width;
  m.modules.resize(std::size_t(code->width) * std::size_t(code->width));
  for (std::size_t i = 0; i < m.modules.size(); ++i) m.modules[i] = (code->data[i] & 1) != 0;
  QRcode_free(code);
  return m;
}

QImage paintQr(const QrMatrix& matrix, int side) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(theme::loginWindowStyle().qrPaper);
  if (matrix.width <= 0) return image;
  // Whole pixels per module keep every module edge on a device pixel.
  const int unit = qMax(1, side / matrix.width);
  const int offset = (side - unit * matrix.width) / 2;
  const QRgb ink = theme::loginWindowStyle().qrInk.rgb();
  for (int y = 0; y < matrix.width; ++y) {
    QRgb* row = nullptr;
    for (int x = 0; x < matrix.width; ++x) {
      if (!matrix.dark(x, y)) continue;
      for (int dy = 0; dy < unit; ++dy) {
        const int py = offset + y * unit + dy;
        if (py < 0 || py >= side) continue;
        row = reinterpret_cast<QRgb*>(image.scanLine(py));
        for (int dx = 0; dx < unit; ++dx) {
          const int px = offset + x * unit + dx;
          if (px >= 0 && px < side) row[px] = ink;
        }
      }
    }
  }
  return image;
}

QrCodeInfo::QrCodeInfo(QrCodeStatus status, QString url, std::function<void()> refresh, QWidget* parent)
    : QWidget(parent), _status(QrCodeStatus::none), _refresh(std::move(refresh)) {
  setObjectName(QStringLiteral("qrCodeInfo"));
  setMouseTracking(true);
  const int box = theme::loginWindowStyle().qrBox;
  setFixedSize(box, box);
  setState(status, url);
}

QSize QrCodeInfo::sizeHint() const { return {theme::loginWindowStyle().qrBox, theme::loginWindowStyle().qrBox}; }

void QrCodeInfo::setState(QrCodeStatus status, const QString& url) {
  if (status == _status && url == _url) return;
  _status = status;
  if (url != _url || !_matrix) {
    _url = url;
    _matrix = status == QrCodeStatus::loadSuccess && !url.isEmpty() ? encodeQr(url) : std::nullopt;
    _image = QImage();
  }
  update();
}

QRect QrCodeInfo::codeRect() const {
  const int side = theme::loginWindowStyle().qrCode;
  return {(width() - side) / 2, (height() - side) / 2, side, side};
}

QRect QrCodeInfo::refreshRect() const {
  const QSize s = theme::loginWindowStyle().refreshButton;
  return {(width() - s.width()) / 2, height() - s.height() - 22, s.width(), s.height()};
}

void QrCodeInfo::paintEvent(QPaintEvent*) {
  const theme::LoginWindowStyle& st = theme::loginWindowStyle();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(st.qrBorder, 1));
  p.setBrush(st.background);
  p.drawRoundedRect(box, st.qrRadius, st.qrRadius);
  const l10n::L10n l;
  QFont font = p.font();
  font.setPixelSize(st.smallPx);
  p.setFont(font);
  switch (_status) {
    case QrCodeStatus::none:
      return;
    case QrCodeStatus::loading: {
      // A faint grid stands for the code while it comes.
      p.setPen(Qt::NoPen);
      p.setBrush(st.qrPlaceholder);
      p.drawRoundedRect(QRectF(codeRect()), 4, 4);
      p.setPen(st.secondaryText);
      p.drawText(rect(), Qt::AlignCenter, l.login_qrcode_loading());
      return;
    }
    case QrCodeStatus::loadSuccess: {
      if (!_matrix) return;
      const qreal ratio = devicePixelRatioF();
      const QRect target = codeRect();
      if (_image.isNull() || !qFuzzyCompare(_imageRatio, ratio)) {
        _image = paintQr(*_matrix, qRound(target.width() * ratio));
        _image.setDevicePixelRatio(ratio);
        _imageRatio = ratio;
      }
      p.setRenderHint(QPainter::SmoothPixmapTransform, false);
      p.drawImage(target.topLeft(), _image);
      return;
    }
    case QrCodeStatus::loadFailed:
    case QrCodeStatus::invalid: {
      p.setPen(Qt::NoPen);
      p.setBrush(st.qrPlaceholder);
      p.drawRoundedRect(QRectF(codeRect()), 4, 4);
      // The red error mark.
      const QRectF mark(width() / 2.0 - 12, 26, 24, 24);
      p.setBrush(st.error);
      p.drawEllipse(mark);
      p.setPen(QPen(st.onAccent, 2, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(mark.center().x(), mark.top() + 6), QPointF(mark.center().x(), mark.center().y() + 2));
      p.drawPoint(QPointF(mark.center().x(), mark.bottom() - 6));
      p.setPen(st.error);
      const QString text =
          _status == QrCodeStatus::invalid ? l.login_qrcode_invalid() : l.login_qrcode_load_failed();
      p.drawText(QRectF(0, mark.bottom() + 8, width(), 20), Qt::AlignCenter, text);
      const QRect button = refreshRect();
      p.setPen(Qt::NoPen);
      p.setBrush(st.refresh);
      p.drawRoundedRect(QRectF(button), 4, 4);
      p.setPen(st.onAccent);
      p.drawText(button, Qt::AlignCenter, l.login_refresh());
      return;
    }
  }
}

void QrCodeInfo::mouseMoveEvent(QMouseEvent* event) {
  const bool failed = _status == QrCodeStatus::loadFailed || _status == QrCodeStatus::invalid;
  setCursor(failed && refreshRect().contains(event->position().toPoint()) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void QrCodeInfo::mouseReleaseEvent(QMouseEvent* event) {
  const bool failed = _status == QrCodeStatus::loadFailed || _status == QrCodeStatus::invalid;
  if (event->button() == Qt::LeftButton && failed && refreshRect().contains(event->position().toPoint()) && _refresh) {
    _refresh();
  }
}

}  // namespace qorvi::module::main
