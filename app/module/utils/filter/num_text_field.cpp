#include "app/module/utils/filter/num_text_field.h"

#include "app/module/utils/base/formatter.h"
#include "app_theme/app_theme.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <cmath>
#include <limits>

namespace qorvi::module {

namespace {

constexpr int kNumFieldTextPixelSize = 12;
constexpr qreal kNumFieldRadius = 4;
constexpr int kNumFieldPaddingH = 8;
constexpr int kNumFieldUnitGap = 4;
constexpr int kNumFieldHeight = 30;

}  // namespace

NumTextField::NumTextField(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _edit(new QLineEdit(this)) {
  _edit->setFrame(false);
  _edit->setPlaceholderText(QStringLiteral("0.00"));
  _edit->setAttribute(Qt::WA_MacShowFocusRect, false);
  connect(_edit, &QLineEdit::textEdited, this, &NumTextField::onEdited);
  (void)theme::AppTheme::watch(this, [this](theme::AppTheme&) {
    applyTheme();
    update();
  });
  applyTheme();
}

QString NumTextField::text() const { return _edit->text(); }

void NumTextField::setText(const QString& text) {
  _lastText = text;
  _edit->setText(text);
}

double NumTextField::valueOf(const QString& text) {
  if (text.isEmpty() || text == QStringLiteral("-")) return std::numeric_limits<double>::quiet_NaN();
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok ? value : std::numeric_limits<double>::quiet_NaN();
}

bool NumTextField::accepts(const QString& previous, const QString& next) const {
  const TextEditingValue before{previous};
  TextEditingValue value{next};
  value = LengthFormatter(kMaxLength).formatEditUpdate(before, value);
  if (value.text != next) return false;
  // The field's decimals count from 2: fewer leaves them unlimited.
  std::optional<int> decimals = _options.decimals;
  if (decimals && *decimals < 2) decimals.reset();
  return DoubleFormatter(_options.isUnsigned, decimals).accepts(next);
}

void NumTextField::onEdited(const QString& text) {
  if (!accepts(_lastText, text)) {
    const int fromEnd = int(text.size()) - _edit->cursorPosition();
    _edit->setText(_lastText);
    _edit->setCursorPosition(std::clamp(int(_lastText.size()) - fromEnd, 0, int(_lastText.size())));
    return;
  }
  _lastText = text;
  // Copied: the owner may rebuild this field from inside.
  const std::function<void(double)> onChanged = _options.onChanged;
  if (onChanged) onChanged(valueOf(text));
}

int NumTextField::unitWidth() const {
  if (_options.unit.isEmpty()) return 0;
  QFont f = font();
  f.setPixelSize(kNumFieldTextPixelSize);
  return QFontMetrics(f).horizontalAdvance(_options.unit) + kNumFieldUnitGap;
}

QSize NumTextField::sizeHint() const { return {160, kNumFieldHeight}; }

void NumTextField::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _edit->setGeometry(kNumFieldPaddingH, 0, std::max(0, width() - 2 * kNumFieldPaddingH - unitWidth()), height());
}

void NumTextField::applyTheme() {
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QFont f = font();
  f.setPixelSize(kNumFieldTextPixelSize);
  _edit->setFont(f);
  QPalette palette = _edit->palette();
  palette.setColor(QPalette::Text, t.color().primaryText);
  palette.setColor(QPalette::PlaceholderText, t.color().tertiaryText);
  palette.setColor(QPalette::Base, Qt::transparent);
  _edit->setPalette(palette);
}

void NumTextField::paintEvent(QPaintEvent*) {
  const theme::AppTheme& t = theme::AppTheme::of(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(t.color().placeholderBackground);
  p.drawRoundedRect(QRectF(rect()), kNumFieldRadius, kNumFieldRadius);
  if (_options.unit.isEmpty()) return;
  QFont f = font();
  f.setPixelSize(kNumFieldTextPixelSize);
  p.setFont(f);
  p.setPen(t.color().primaryText);
  p.drawText(rect().adjusted(0, 0, -kNumFieldPaddingH, 0), Qt::AlignRight | Qt::AlignVCenter, _options.unit);
}

}  // namespace qorvi::module
