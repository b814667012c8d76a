#include "app/module/utils/sms/pin_code_input.h"

#include "app_theme/app_theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace qorvi::module {

namespace {

constexpr int kPinSlideMs = 150;
constexpr int kPinTextSize = 26;
constexpr int kPinMinimumGap = 8;
constexpr int kPinLineWidth = 1;
// The distance a digit slides up from.
constexpr int kPinSlideDistance = 12;

}  // namespace

PinCodeInput::PinCodeInput(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _animation(new QVariantAnimation(this)) {
  setObjectName(QStringLiteral("pinCodeInput"));
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  setInputMethodHints(Qt::ImhDigitsOnly);
  setCursor(Qt::IBeamCursor);
  _animation->setDuration(kPinSlideMs);
  _animation->setStartValue(0.0);
  _animation->setEndValue(1.0);
  _animation->setEasingCurve(QEasingCurve::OutCubic);
  connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    _slide = v.toReal();
    update();
  });
}

QSize PinCodeInput::sizeHint() const { return {kLength * kBoxWidth + (kLength - 1) * kPinMinimumGap, kBoxHeight}; }

QRect PinCodeInput::boxRect(int index) const {
  // Evenly spread over the width.
  const int free = qMax(0, width() - kLength * kBoxWidth);
  const int gap = kLength > 1 ? free / (kLength - 1) : 0;
  return {index * (kBoxWidth + gap), (height() - kBoxHeight) / 2, kBoxWidth, kBoxHeight};
}

void PinCodeInput::clear() { setText(QString()); }

void PinCodeInput::setText(QString text) {
  if (text == _text) return;
  const bool grew = text.size() > _text.size();
  _text = std::move(text);
  if (grew) {
    _animation->stop();
    _slide = 0;
    _animation->start();
  } else {
    _slide = 1;
  }
  update();
  if (_options.onChanged) _options.onChanged(_text);
  if (_text.size() == kLength && _options.onCompleted) _options.onCompleted(_text);
}

void PinCodeInput::keyPressEvent(QKeyEvent* event) {
  // Pasting is refused, whatever the clipboard holds.
  if (event->matches(QKeySequence::Paste) ||
      (event->key() == Qt::Key_Insert && event->modifiers().testFlag(Qt::ShiftModifier))) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
    if (!_text.isEmpty()) setText(_text.left(_text.size() - 1));
    event->accept();
    return;
  }
  const QString typed = event->text();
  if (typed.size() == 1 && typed.front() >= u'0' && typed.front() <= u'9' &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    if (_text.size() < kLength) setText(_text + typed);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void PinCodeInput::inputMethodEvent(QInputMethodEvent* event) {
  // One committed digit at a time, as typed; a committed run is a paste.
  const QString commit = event->commitString();
  if (commit.size() == 1 && commit.front() >= u'0' && commit.front() <= u'9' && _text.size() < kLength) {
    setText(_text + commit);
  }
  event->accept();
}

void PinCodeInput::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  event->accept();
}

void PinCodeInput::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void PinCodeInput::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void PinCodeInput::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_options.autofocus && !_focusedOnce) {
    _focusedOnce = true;
    setFocus(Qt::OtherFocusReason);
  }
}

void PinCodeInput::paintEvent(QPaintEvent*) {
  const theme::CustomColor& palette = theme::AppTheme::of(this).color();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont f = font();
  f.setPixelSize(kPinTextSize);
  f.setWeight(QFont::Weight(_options.digitWeight));
  painter.setFont(f);
  for (int i = 0; i < kLength; ++i) {
    const QRect box = boxRect(i);
    const bool filled = i < _text.size();
    const bool active = hasFocus() && i == activeIndex();
    painter.fillRect(QRect(box.left(), box.bottom() - kPinLineWidth + 1, box.width(), kPinLineWidth),
                     filled || active ? palette.primary : palette.primaryDivider);
    if (!filled) continue;
    const bool newest = i == _text.size() - 1;
    QRect glyph = box;
    if (newest && _slide < 1) {
      glyph.translate(0, int((1 - _slide) * kPinSlideDistance));
      painter.setOpacity(_slide);
    }
    painter.setPen(palette.primaryText);
    painter.drawText(glyph, Qt::AlignCenter, _text.mid(i, 1));
    painter.setOpacity(1);
  }
}

}  // namespace qorvi::module
