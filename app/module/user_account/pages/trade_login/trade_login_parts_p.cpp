#include "app/module/user_account/pages/trade_login/trade_login_parts_p.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/common/themed_color.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app/widgets/focus/focus_border_widget.h"
#include "app/widgets/indicator/loading_progress_indicator.h"
#include "app_theme/app_theme.h"
#include "app_theme/on_fill_style.h"
#include "app_theme/svg_icon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>

namespace qorvi::module::user_account::trade_login {

namespace {

QFont pixelFont(const QWidget* w, int pixelSize, int weight = QFont::Normal) {
  QFont f = w->font();
  f.setPixelSize(pixelSize);
  f.setWeight(QFont::Weight(weight));
  return f;
}

bool isArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

ui::InputFormatter removing(const QRegularExpression& pattern) {
  return [pattern](const QString&, const QString& next) {
    QString out = next;
    out.remove(pattern);
    return out;
  };
}

}  // namespace

theme::TradeLoginStyle styleOf(const QWidget* widget) {
  return theme::tradeLoginStyles(theme::AppTheme::of(widget)).tradeLogin;
}

std::vector<ui::InputFormatter> passwordFilters() {
  static const QRegularExpression outside(QStringLiteral(
      "[^\\x{0020}-\\x{007E}\\x{00A0}-\\x{00BE}\\x{2E80}-\\x{A4CF}\\x{F900}-\\x{FAFF}\\x{FE30}-\\x{FE4F}"
      "\\x{FF00}-\\x{FFEF}\\x{0080}-\\x{009F}\\x{2000}-\\x{201F}\\r\\n]"));
  static const QRegularExpression ideographs(QStringLiteral("[\\x{4E00}-\\x{9FA5}]"));
  static const QRegularExpression blankAtBoundary(QStringLiteral("\\s\\b|\\b\\s"));
  return {removing(outside), removing(ideographs), removing(blankAtBoundary)};
}

ui::InputFormatter allowOnly(const QString& allowed) {
  const QRegularExpression pattern(allowed);
  return [pattern](const QString&, const QString& next) {
    QString out;
    auto it = pattern.globalMatch(next);
    while (it.hasNext()) out += it.next().captured(0);
    return out;
  };
}

// --- InputRow

InputRow::InputRow(const QString& label, ui::GeneralTextFormField::Options options, QWidget* parent)
    : QWidget(parent) {
  const theme::TradeLoginStyle s = styleOf(this);
  setFixedHeight(s.rowHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  if (!label.isEmpty()) {
    auto* text = new QLabel(label, this);
    text->setFixedWidth(s.labelWidth);
    text->setFont(pixelFont(this, s.labelPixelSize));
    QPalette p = text->palette();
    p.setColor(QPalette::WindowText, s.labelFg);
    text->setPalette(p);
    row->addWidget(text);
    row->addSpacing(s.labelGap);
  }
  options.textStyle = theme::TextStyle{.pixelSize = s.inputPixelSize}.merge(options.textStyle);
  options.hintStyle = theme::TextStyle{.pixelSize = s.hintPixelSize}.merge(options.hintStyle);
  _field = new ui::GeneralTextFormField(std::move(options), this);
  row->addWidget(_field, 1);
}

void InputRow::syncText(const QString& text) {
  if (_field->text() != text) _field->setText(text);
}

// --- ErrorLine

ErrorLine::ErrorLine(int height, QWidget* parent) : QWidget(parent) { setFixedHeight(height); }

void ErrorLine::setText(const QString& text) {
  if (_text == text) return;
  _text = text;
  update();
}

void ErrorLine::paintEvent(QPaintEvent*) {
  if (_text.isEmpty()) return;
  const theme::TradeLoginStyle s = styleOf(this);
  QPainter p(this);
  p.setFont(pixelFont(this, s.errorPixelSize));
  p.setPen(s.errorFg);
  p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             p.fontMetrics().elidedText(_text, Qt::ElideRight, width()));
}

// --- MainButton

MainButton::MainButton(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  const theme::TradeLoginStyle s = styleOf(this);
  setFixedHeight(s.buttonHeight);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(_options.focusable ? Qt::StrongFocus : Qt::NoFocus);
  _spinner = new ui::LoadingProgressIndicator(s.spinnerSize / 2.0 - 4,
                                              ui::ThemedColor::fixed(theme::onFillStyle().ink), true, 1.0, this);
  _spinner->setFixedSize(s.spinnerSize, s.spinnerSize);
  _spinner->hide();
}

ui::FocusBorderWidget* MainButton::withFocusBorder() {
  if (!_border) _border = new ui::FocusBorderWidget(this, styleOf(this).buttonRadius, 0);
  return _border;
}

void MainButton::setText(const QString& text) {
  if (_options.text == text) return;
  _options.text = text;
  update();
}

void MainButton::setEnabledState(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  update();
}

void MainButton::setLoading(bool loading, bool trailingSpacer) {
  if (_loading == loading && _spacer == trailingSpacer) return;
  _loading = loading;
  _spacer = trailingSpacer;
  _spinner->setVisible(loading);
  resizeEvent(nullptr);
  update();
}

void MainButton::setDimmedText(bool dimmed) {
  if (_dimmed == dimmed) return;
  _dimmed = dimmed;
  update();
}

QColor MainButton::backgroundNow() const {
  const theme::TradeLoginStyle s = styleOf(this);
  if (_options.outlined) return s.pageBg;
  return _enabled ? s.buttonBg : s.disabledBg;
}

void MainButton::press() {
  if (_enabled && _options.onPressed) _options.onPressed();
}

void MainButton::paintEvent(QPaintEvent*) {
  const theme::TradeLoginStyle s = styleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(_options.outlined ? QPen(s.buttonBg, 1) : Qt::NoPen);
  p.setBrush(backgroundNow());
  p.drawRoundedRect(box, s.buttonRadius, s.buttonRadius);
  QColor fg = _options.outlined ? s.buttonBg : s.buttonFg;
  if (_dimmed) fg.setAlphaF(0.5);
  p.setPen(fg);
  p.setFont(pixelFont(this, s.buttonPixelSize));
  QRect textBox = rect();
  if (_loading) {
    // Spinner, text, and a spacer as wide as the spinner keep the text centred.
    const int w = p.fontMetrics().horizontalAdvance(_options.text);
    const int total = s.spinnerSize + w + (_spacer ? s.spinnerSize : 0);
    textBox = QRect((width() - total) / 2 + s.spinnerSize, 0, w, height());
  }
  p.drawText(textBox, Qt::AlignCenter, _options.text);
}

void MainButton::resizeEvent(QResizeEvent*) {
  const theme::TradeLoginStyle s = styleOf(this);
  QFont f = pixelFont(this, s.buttonPixelSize);
  const int w = QFontMetrics(f).horizontalAdvance(_options.text);
  const int total = s.spinnerSize + w + (_spacer ? s.spinnerSize : 0);
  _spinner->move((width() - total) / 2, (height() - s.spinnerSize) / 2);
}

void MainButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
}

void MainButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (isEnter(key)) {
    press();
    return;
  }
  const bool consumed = _options.verticalArrowsOnly ? (key == Qt::Key_Up || key == Qt::Key_Down) : isArrow(key);
  if (consumed) return;
  QWidget::keyPressEvent(event);
}

void MainButton::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (_border) _border->setFocused(true);
}

void MainButton::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (_border) _border->setFocused(false);
}

// --- GlyphButton

GlyphButton::GlyphButton(char32_t glyph, int pixelSize, std::function<void()> onPressed, bool handCursor,
                         QWidget* parent)
    : QWidget(parent), _glyph(glyph), _pixelSize(pixelSize), _onPressed(std::move(onPressed)) {
  setFixedSize(pixelSize + 8, pixelSize + 8);
  if (handCursor) setCursor(Qt::PointingHandCursor);
}

void GlyphButton::setGlyph(char32_t glyph) {
  if (_glyph == glyph) return;
  _glyph = glyph;
  update();
}

void GlyphButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  ui::paintRedirodoroGlyph(p, QRectF(rect()), _glyph, _pixelSize, styleOf(this).eyeFg);
}

void GlyphButton::mouseReleaseEvent(QMouseEvent* event) {
  if (_onPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) _onPressed();
}

// --- CapsLockMark

CapsLockMark::CapsLockMark(QWidget* parent) : QWidget(parent) {
  const int size = styleOf(this).capsLockSize;
  setFixedSize(size, size);
}

void CapsLockMark::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  theme::paintTintedSvg(p, QRectF(rect()), QStringLiteral(":/assets/icons/upper_case.svg"), styleOf(this).hintFg);
}

// --- LinkRow

LinkRow::LinkRow(Link left, Link right, QWidget* parent) : QWidget(parent), _links{std::move(left), std::move(right)} {
  setFixedHeight(styleOf(this).linkRowHeight);
  setMouseTracking(true);
}

QFont LinkRow::linkFont() const { return pixelFont(this, styleOf(this).linkPixelSize); }

QSize LinkRow::sizeHint() const {
  const QFontMetrics m(linkFont());
  const int gap = styleOf(this).linkSpacing;
  return {m.horizontalAdvance(_links[0].text) + 2 * gap + 1 + m.horizontalAdvance(_links[1].text),
          styleOf(this).linkRowHeight};
}

QRect LinkRow::linkRect(int index) const {
  const QFontMetrics m(linkFont());
  const int gap = styleOf(this).linkSpacing;
  const int w0 = m.horizontalAdvance(_links[0].text);
  const int w1 = m.horizontalAdvance(_links[1].text);
  const int left = (width() - (w0 + 2 * gap + 1 + w1)) / 2;
  return index == 0 ? QRect(left, 0, w0, height()) : QRect(left + w0 + 2 * gap + 1, 0, w1, height());
}

void LinkRow::paintEvent(QPaintEvent*) {
  const theme::TradeLoginStyle s = styleOf(this);
  QPainter p(this);
  p.setFont(linkFont());
  p.setPen(s.linkFg);
  const QRect a = linkRect(0);
  const QRect b = linkRect(1);
  p.drawText(a, Qt::AlignCenter, _links[0].text);
  p.drawText(b, Qt::AlignCenter, _links[1].text);
  p.fillRect(QRect(a.right() + 1 + s.linkSpacing, 0, 1, height()), s.dividerFg);
}

void LinkRow::mouseReleaseEvent(QMouseEvent* event) {
  for (int i = 0; i < 2; ++i) {
    if (linkRect(i).contains(event->position().toPoint()) && _links[i].onPressed) {
      _links[i].onPressed();
      return;
    }
  }
}

void LinkRow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  setCursor(linkRect(0).contains(at) || linkRect(1).contains(at) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// --- AgreementRow

AgreementRow::AgreementRow(std::function<void()> onToggle, std::function<void()> onPolicy, QWidget* parent)
    : QWidget(parent), _onToggle(std::move(onToggle)), _onPolicy(std::move(onPolicy)) {
  setFocusPolicy(Qt::StrongFocus);
  setFixedHeight(20);
  setCursor(Qt::PointingHandCursor);
}

ui::FocusBorderWidget* AgreementRow::withFocusBorder() {
  if (!_border) _border = new ui::FocusBorderWidget(this, 2, 0);
  return _border;
}

void AgreementRow::setChecked(bool checked) {
  if (_checked == checked) return;
  _checked = checked;
  update();
}

namespace {
QString readAndAgree() { return l10n::L10nHelper::l10n().marketTab_read_and_agree(); }
QString policyText() {
  return QStringLiteral("《") + l10n::L10nHelper::l10n().login_userLoginPolicyShort() + QStringLiteral("》");
}
}  // namespace

QFont AgreementRow::linkFontFor(int width) const {
  // The link shrinks down to 12 px to stay on one line.
  const theme::TradeLoginStyle s = styleOf(this);
  for (int size = s.agreementPixelSize; size >= s.agreementMinPixelSize; --size) {
    const QFont f = pixelFont(this, size);
    if (QFontMetrics(f).horizontalAdvance(policyText()) <= width) return f;
  }
  return pixelFont(this, s.agreementMinPixelSize);
}

QRect AgreementRow::linkRect() const {
  const theme::TradeLoginStyle s = styleOf(this);
  const int textLeft = s.tickWidth + s.tickGap;
  const int leadWidth = QFontMetrics(pixelFont(this, s.agreementPixelSize)).horizontalAdvance(readAndAgree());
  const int left = textLeft + leadWidth;
  const QFont f = linkFontFor(std::max(0, width() - left));
  return QRect(left, 0, std::min(width() - left, QFontMetrics(f).horizontalAdvance(policyText())), height());
}

void AgreementRow::paintEvent(QPaintEvent*) {
  const theme::TradeLoginStyle s = styleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF tick(0, (height() - s.tickWidth) / 2.0, s.tickWidth, s.tickWidth);
  theme::paintTintedSvg(p, tick,
                        _checked ? QStringLiteral(":/assets/icons/select_yes.svg")
                                 : QStringLiteral(":/assets/icons/select_no.svg"),
                        QColor());
  const int textLeft = s.tickWidth + s.tickGap;
  p.setFont(pixelFont(this, s.agreementPixelSize));
  p.setPen(s.textFg);
  p.drawText(QRect(textLeft, 0, width() - textLeft, height()), Qt::AlignLeft | Qt::AlignVCenter, readAndAgree());
  const QRect link = linkRect();
  p.setFont(linkFontFor(link.width()));
  p.setPen(s.linkFg);
  p.drawText(link, Qt::AlignLeft | Qt::AlignVCenter, policyText());
}

void AgreementRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (linkRect().contains(event->position().toPoint())) {
    if (_onPolicy) _onPolicy();
    return;
  }
  if (_onToggle) _onToggle();
}

void AgreementRow::keyPressEvent(QKeyEvent* event) {
  if (isEnter(event->key())) {
    if (_onToggle) _onToggle();
    return;
  }
  if (isArrow(event->key())) return;
  QWidget::keyPressEvent(event);
}

void AgreementRow::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (_border) _border->setFocused(true);
}

void AgreementRow::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (_border) _border->setFocused(false);
}

}  // namespace qorvi::module::user_account::trade_login
