#include "app/module/splash_screen/splash_page.h"

#include "app/module/splash_screen/splash_page_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "app_theme/splash_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::splash_screen {

namespace {

QFont skipFont(QFont font) {
  font.setPixelSize(theme::splashStyle().skipFontPx);
  return font;
}

}  // namespace

SplashPage::SplashPage(SplashPageViewModel& viewModel, const splash::SplashScreenManager& manager, QWidget* parent)
    : QWidget(parent), _viewModel(viewModel), _manager(manager), _skip(new SplashSkipButton(this)) {
  setObjectName(QLatin1StringView(kPageKey));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::PointingHandCursor);
  _skip->setText(skipLabel(_viewModel.skipTime()));
  connect(_skip, &SplashSkipButton::clicked, this, [this] { _viewModel.skipSplash(); });
  _viewModel.listen(this, [this] {
    _skip->setText(skipLabel(_viewModel.skipTime()));
    placeSkip();
  });
  connect(&_manager, &state::ChangeNotifier::changed, this, qOverload<>(&QWidget::update));
  placeSkip();
}

QString SplashPage::skipLabel(int seconds) {
  return l10n::L10n().splash_skip() + u' ' + QString::number(seconds) + u'S';
}

void SplashPage::placeSkip() {
  const theme::SplashStyle& style = theme::splashStyle();
  const QSize size = _skip->sizeHint();
  _skip->setGeometry(width() - style.skipMarginRight - size.width(), style.skipMarginTop, size.width(),
                     size.height());
}

void SplashPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeSkip();
}

void SplashPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(theme::splashStyle().pageBackground));
  const QImage& image = _manager.image();
  if (image.isNull() || width() <= 0 || height() <= 0) return;
  // Cover: the whole page filled, what exceeds it cut off evenly.
  const double scale = std::max(double(width()) / image.width(), double(height()) / image.height());
  const QSizeF shown(width() / scale, height() / scale);
  const QRectF source(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(rect()), image, source);
}

void SplashPage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    _viewModel.onTapImage();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

SplashSkipButton::SplashSkipButton(QWidget* parent) : QWidget(parent) {
  setObjectName(QLatin1StringView(SplashPage::kSkipKey));
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Qt::PointingHandCursor);
}

void SplashSkipButton::setText(const QString& text) {
  if (text == _text) return;
  _text = text;
  updateGeometry();
  update();
}

QSize SplashSkipButton::sizeHint() const {
  const theme::SplashStyle& style = theme::splashStyle();
  const QFontMetrics metrics(skipFont(font()));
  return {metrics.horizontalAdvance(_text) + 2 * style.skipPaddingX, style.skipHeight};
}

void SplashSkipButton::paintEvent(QPaintEvent*) {
  const theme::SplashStyle& style = theme::splashStyle();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath pill;
  const QRectF area = QRectF(rect());
  pill.addRoundedRect(area, area.height() / 2, area.height() / 2);
  painter.fillPath(pill, QColor::fromRgba(style.skipBackground));
  painter.setFont(skipFont(font()));
  painter.setPen(QColor::fromRgba(style.skipText));
  painter.drawText(rect(), Qt::AlignCenter, _text);
}

void SplashSkipButton::mouseReleaseEvent(QMouseEvent* event) {
  // Taken here, so the page under it never sees the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
  event->accept();
}

}  // namespace qorvi::module::splash_screen
