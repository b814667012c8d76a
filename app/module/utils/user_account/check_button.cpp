#include "app/module/utils/user_account/check_button.h"

#include "app_theme/app_theme.h"
#include "app_theme/account_check_style.h"
#include "app_theme/on_fill_style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QTextLayout>

namespace qorvi::module {

QLabel* accountText(const QString& text, int pixelSize, int weight, const QColor& color, QWidget* parent, bool wrap,
                    Qt::TextFormat format) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Weight(weight));
  label->setFont(font);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, color);
  label->setPalette(palette);
  label->setWordWrap(wrap);
  label->setTextFormat(format);
  return label;
}

CheckButton::CheckButton(Kind kind, QString text, std::function<void()> onPressed, QWidget* parent)
    : QWidget(parent), _kind(kind), _text(std::move(text)), _onPressed(std::move(onPressed)) {
  const theme::CheckButtonStyle& st = theme::accountCheckStyles(theme::AppTheme::of(this)).checkButton;
  setFixedSize(st.width, st.height);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  theme::AppTheme::repaintOnChange(this);
}

void CheckButton::setActive(bool active) {
  if (_active == active) return;
  _active = active;
  setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

QSize CheckButton::sizeHint() const {
  const theme::CheckButtonStyle& st = theme::accountCheckStyles(theme::AppTheme::of(this)).checkButton;
  return {st.width, st.height};
}

void CheckButton::click() {
  if (!_active || !_onPressed) return;
  if (_lastAccepted.isValid() && _lastAccepted.elapsed() < kThrottleMs) return;
  _lastAccepted.start();
  _onPressed();
}

void CheckButton::paintEvent(QPaintEvent*) {
  const theme::CheckButtonStyle& st = theme::accountCheckStyles(theme::AppTheme::of(this)).checkButton;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(box, st.radius, st.radius);
  QColor fg = st.outlineFg;
  if (_kind == Kind::filled) {
    p.fillPath(path, _active ? st.primaryBg : st.disabledBg);
    fg = st.primaryFg;
    if (!_active) fg.setAlphaF(fg.alphaF() * st.disabledTextOpacity);
  } else {
    p.setPen(QPen(st.outlineBorder, 1));
    p.drawPath(path);
  }
  if (_active && (_hovered || _pressed)) {
    QColor overlay = _kind == Kind::filled ? theme::onFillStyle().ink : st.outlineFg;
    overlay.setAlphaF(_pressed ? st.pressOverlay : st.hoverOverlay);
    p.fillPath(path, overlay);
  }
  QFont f = font();
  f.setPixelSize(st.pixelSize);
  f.setWeight(QFont::Medium);
  p.setFont(f);
  p.setPen(fg);
  p.drawText(rect(), Qt::AlignCenter, _text);
  if (hasFocus() && _active) {
    QPen ring(st.primaryBg, 1, Qt::DotLine);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), st.radius, st.radius);
  }
}

void CheckButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && _active) {
    _pressed = true;
    update();
  }
}

void CheckButton::mouseReleaseEvent(QMouseEvent* event) {
  const bool was = _pressed;
  _pressed = false;
  update();
  if (was && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) click();
}

void CheckButton::enterEvent(QEnterEvent*) {
  _hovered = true;
  update();
}

void CheckButton::leaveEvent(QEvent*) {
  _hovered = false;
  _pressed = false;
  update();
}

void CheckButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    click();
    return;
  }
  QWidget::keyPressEvent(event);
}

SvgPicture::SvgPicture(QString resource, int side, QWidget* parent) : QWidget(parent), _resource(std::move(resource)) {
  setFixedSize(side, side);
}

void SvgPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QSvgRenderer picture(_resource);
  if (picture.isValid()) picture.render(&p, QRectF(rect()));
}

TickRow::TickRow(Options options, std::function<void(bool)> onChanged, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _onChanged(std::move(onChanged)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  theme::AppTheme::repaintOnChange(this);
}

void TickRow::setTicked(bool ticked) {
  if (_ticked == ticked) return;
  _ticked = ticked;
  update();
}

void TickRow::toggle() {
  _ticked = !_ticked;
  update();
  if (_onChanged) _onChanged(_ticked);
}

QFont TickRow::textFont() const {
  QFont f = font();
  f.setPixelSize(_options.pixelSize);
  f.setWeight(QFont::Weight(_options.weight));
  return f;
}

QRect TickRow::textRect(int width) const {
  const int left = _options.boxSize + _options.gap;
  const QFontMetrics fm(textFont());
  const QRect bound =
      fm.boundingRect(QRect(left, 0, std::max(1, width - left), 10000), Qt::TextWordWrap, _options.text);
  const int lines = std::min(_options.maxLines, std::max(1, bound.height() / std::max(1, fm.lineSpacing())));
  return {left, 0, std::max(1, width - left), lines * fm.lineSpacing()};
}

QSize TickRow::sizeHint() const {
  const int width = std::max(200, this->width());
  return {width, heightForWidth(width)};
}

int TickRow::heightForWidth(int width) const { return std::max(_options.boxSize, textRect(width).height()); }

void TickRow::paintEvent(QPaintEvent*) {
  const theme::DeclarationStyle& st = theme::accountCheckStyles(theme::AppTheme::of(this)).declaration;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRect text = textRect(width());
  const int boxTop = (std::max(text.height(), _options.boxSize) - _options.boxSize) / 2;
  const QRectF box(0, boxTop, _options.boxSize, _options.boxSize);
  const qreal inset = (_options.boxSize - _options.imageSize) / 2.0;
  const QRectF image = box.adjusted(inset, inset, -inset, -inset);
  QSvgRenderer picture(_ticked ? QStringLiteral(":/assets/icons/select_yes.svg")
                               : QStringLiteral(":/assets/icons/select_no.svg"));
  if (picture.isValid()) {
    picture.render(&p, image);
  } else {
    p.setPen(QPen(_ticked ? st.tickOnFg : st.tickOffFg, 1));
    p.setBrush(_ticked ? st.tickOnFg : QColor(Qt::transparent));
    p.drawRoundedRect(image, 2, 2);
  }
  p.setFont(textFont());
  p.setPen(st.agreementFg);
  p.drawText(text.translated(0, (height() - text.height()) / 2), Qt::TextWordWrap | Qt::AlignVCenter, _options.text);
  if (hasFocus()) {
    p.setPen(QPen(st.tickOnFg, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

void TickRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) toggle();
}

void TickRow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    toggle();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace qorvi::module
