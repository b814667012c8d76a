#include "app/widgets/indicator/loading_button.h"

#include "app/widgets/indicator/loading_progress_indicator.h"
#include "app/widgets/mouse/mouse_foreground_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "app_theme/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::ui {

LoadingButton::LoadingButton(Options options, QWidget* parent)
    : MouseRegion(nullptr, parent),
      _options(std::move(options)),
      _spinner(new LoadingProgressIndicator(theme::AppTheme::of(parent).styles().loadingButton.spinnerRadius,
                                            ThemedColor::fixed(Qt::white), true, 1.0, this)) {
  setHandlesTaps(true);
  setHitTest(HitTest::opaque);
  setClaimsSecondary(true);
  setCursor(Qt::PointingHandCursor);
  setFixedHeight(buttonStyle().height);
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

const theme::LoadingButtonStyle& LoadingButton::buttonStyle() const {
  return theme::AppTheme::of(this).styles().loadingButton;
}

QColor LoadingButton::backgroundNow() const {
  return canPress() ? theme::AppTheme::of(this).color().primary : buttonStyle().disabledBg;
}

QString LoadingButton::shownText() const { return _options.loading ? _options.loadingText : _options.text; }

void LoadingButton::press() {
  if (canPress() && _options.onPressed) _options.onPressed(this);
}

QFont LoadingButton::textFont() const {
  return theme::pcThemedFont(theme::TextStyle{.pixelSize = buttonStyle().textPixelSize}).font(font());
}

QSize LoadingButton::sizeHint() const {
  const qreal text = QFontMetricsF(textFont()).horizontalAdvance(shownText());
  return QSize(int(std::ceil(text)) + (_options.loading ? buttonStyle().spinnerBox : 0), buttonStyle().height);
}

QSize LoadingButton::minimumSizeHint() const { return QSize(0, buttonStyle().height); }

void LoadingButton::resizeEvent(QResizeEvent* event) {
  MouseRegion::resizeEvent(event);
  placeContent();
}

void LoadingButton::placeContent() {
  // The row of spinner box and text is centred as a whole.
  const theme::LoadingButtonStyle& st = buttonStyle();
  const qreal text = QFontMetricsF(textFont()).horizontalAdvance(shownText());
  const qreal row = text + (_options.loading ? st.spinnerBox : 0);
  const qreal left = (width() - row) / 2.0;
  const qreal spinnerSide = st.spinnerRadius * 2;
  _spinner->setGeometry(int(std::lround(left + (st.spinnerBox - spinnerSide) / 2.0)),
                        int(std::lround((height() - spinnerSide) / 2.0)), int(spinnerSide), int(spinnerSide));
  _spinner->setVisible(_options.loading);
}

void LoadingButton::paintEvent(QPaintEvent*) {
  const theme::LoadingButtonStyle& st = buttonStyle();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  p.setPen(Qt::NoPen);
  p.setBrush(backgroundNow());
  p.drawRoundedRect(box, st.radius, st.radius);
  const QColor tint =
      MouseForegroundContainer::createForeground(isHovered(), isPressed(), false, QColor(), true);
  if (tint.isValid()) {
    p.setBrush(tint);
    p.drawRoundedRect(box, st.radius, st.radius);
  }
  p.setFont(textFont());
  p.setPen(Qt::white);
  const QString text = shownText();
  const qreal textWidth = QFontMetricsF(p.font()).horizontalAdvance(text);
  const qreal row = textWidth + (_options.loading ? st.spinnerBox : 0);
  const qreal left = (width() - row) / 2.0 + (_options.loading ? st.spinnerBox : 0);
  p.drawText(QRectF(left, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

}  // namespace qorvi::ui
