#include "app/widgets/indicator/loading_button.h"

#include "app/widgets/indicator/loading_progress_indicator.h"
#include "app/widgets/mouse/mouse_foreground_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

LoadingButton::LoadingButton(Options options, QWidget* parent)
    : MouseRegion(nullptr, parent),
      _options(std::move(options)),
      _spinner(new LoadingProgressIndicator(kSpinnerRadius, ThemedColor::fixed(Qt::white), true, 1.0, this)) {
  setHandlesTaps(true);
  setHitTest(HitTest::opaque);
  setClaimsSecondary(true);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  placeContent();
}

void LoadingButton::setEnabledState(bool enabled) {
  if (_options.enabled == enabled) return;
  _options.enabled = enabled;
  update();
}

void LoadingButton::setLoading(bool loading) {
  if (_options.loading == loading) return;
  _options.loading = loading;
  placeContent();
  update();
}

QColor LoadingButton::backgroundNow() const {
  const auto& palette = theme::AppTheme::of(this).color();
  return canPress() ? palette.primary : palette.extra13;
}

QString LoadingButton::shownText() const { return _options.loading ? _options.loadingText : _options.text; }

void LoadingButton::press() {
  if (canPress() && _options.onPressed) _options.onPressed(this);
}

QFont LoadingButton::textFont() const {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = kTextPixels}).font(font());
}

QSize LoadingButton::sizeHint() const {
  const qreal text = QFontMetricsF(textFont()).horizontalAdvance(shownText());
  return QSize(int(std::ceil(text)) + (_options.loading ? kSpinnerBox : 0), kHeight);
}

QSize LoadingButton::minimumSizeHint() const { return QSize(0, kHeight); }

void LoadingButton::resizeEvent(QResizeEvent* event) {
  MouseRegion::resizeEvent(event);
  placeContent();
}

void LoadingButton::placeContent() {
  // The row of spinner box and text is centred as a whole.
  const qreal text = QFontMetricsF(textFont()).horizontalAdvance(shownText());
  const qreal row = text + (_options.loading ? kSpinnerBox : 0);
  const qreal left = (width() - row) / 2.0;
  const qreal spinnerSide = kSpinnerRadius * 2;
  _spinner->setGeometry(int(std::lround(left + (kSpinnerBox - spinnerSide) / 2.0)),
                        int(std::lround((height() - spinnerSide) / 2.0)), int(spinnerSide), int(spinnerSide));
  _spinner->setVisible(_options.loading);
}

void LoadingButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  p.setPen(Qt::NoPen);
  p.setBrush(backgroundNow());
  p.drawRoundedRect(box, kRadius, kRadius);
  const QColor tint =
      MouseForegroundContainer::createForeground(isHovered(), isPressed(), false, QColor(), true);
  if (tint.isValid()) {
    p.setBrush(tint);
    p.drawRoundedRect(box, kRadius, kRadius);
  }
  p.setFont(textFont());
  p.setPen(Qt::white);
  const QString text = shownText();
  const qreal textWidth = QFontMetricsF(p.font()).horizontalAdvance(text);
  const qreal row = textWidth + (_options.loading ? kSpinnerBox : 0);
  const qreal left = (width() - row) / 2.0 + (_options.loading ? kSpinnerBox : 0);
  p.drawText(QRectF(left, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

}  // namespace qorvi::ui
