#include "app/widgets/text_field/general_text_form_field.h"

#include "app/widgets/text_field/focus_handle.h"
#include "app/widgets/utils/caps_lock_util.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>

namespace qorvi::ui {

// The line edit with the hint painted in its own font while it is empty.
class GeneralTextFormField::Edit final : public QLineEdit {
public:
  explicit Edit(GeneralTextFormField* field) : QLineEdit(field), _field(field) {
    setFrame(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
  }

protected:
  void paintEvent(QPaintEvent* event) override {
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || _field->_options.hint.isEmpty()) return;
    QPainter p(this);
    p.setFont(_field->hintFont());
    p.setPen(_field->hintColorNow());
    const QRect area = cursorRect().united(QRect(cursorRect().left(), 0, width(), height()));
    p.drawText(area.adjusted(cursorRect().width(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               _field->_options.hint);
  }
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    if (_field->_focusHandle) Q_EMIT _field->_focusHandle->focusChanged(true);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    if (_field->_focusHandle) Q_EMIT _field->_focusHandle->focusChanged(false);
  }

private:
  GeneralTextFormField* _field;
};

GeneralTextFormField::GeneralTextFormField(Options options, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _edit(new Edit(this)) {
  auto* row = new QHBoxLayout(this);
  const theme::TextFieldStyle& s = theme::AppTheme::of(this).styles().textField;
  row->setContentsMargins(0, 0, 0, int(std::ceil(s.bottomLineWidth)));
  row->setSpacing(0);
  if (_options.leading) row->addWidget(_options.leading);
  row->addWidget(_edit, 1);
  if (_options.trailing) row->addWidget(_options.trailing);

  _edit->setText(_options.text);
  _lastText = _options.text;
  _edit->setInputMethodHints(_options.inputHints);
  _edit->setEchoMode(_options.obscure ? QLineEdit::Password : QLineEdit::Normal);
  connect(_edit, &QLineEdit::textEdited, this, &GeneralTextFormField::onEdited);
  // A rewrite inside textEdited is followed by textChanged with the text as
  // typed: only the text the field now shows counts as the last one.
  connect(_edit, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t == _edit->text()) _lastText = t;
  });
  const auto rememberSelection = [this] {
    if (_edit->text() != _lastText) return;
    const int caret = _edit->cursorPosition();
    _lastSelectionStart = _edit->hasSelectedText() ? int(_edit->selectionStart()) : caret;
    _lastSelectionEnd = _edit->hasSelectedText() ? int(_edit->selectionEnd()) : caret;
  };
  connect(_edit, &QLineEdit::cursorPositionChanged, this, rememberSelection);
  connect(_edit, &QLineEdit::selectionChanged, this, rememberSelection);
  connect(_edit, &QLineEdit::returnPressed, this, [this] {
    if (_options.onSubmitted) _options.onSubmitted(_edit->text());
  });
  if (_options.focusHandle) {
    // The owner's handle may go before the field does.
    _focusHandle = _options.focusHandle;
    _options.focusHandle->attach(_edit);
    _edit->installEventFilter(this);
  }
  applyTheme();
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { applyTheme(); });
}

GeneralTextFormField::~GeneralTextFormField() = default;

bool GeneralTextFormField::isWatchingCapsLock() const { return _options.focusHandle != nullptr; }

QFont GeneralTextFormField::hintFont() const {
  const theme::TextFieldStyle& s = theme::AppTheme::of(this).styles().textField;
  return theme::TextStyle{.pixelSize = s.hintPixelSize, .weight = s.hintWeight}.merge(_options.hintStyle).font(font());
}

QColor GeneralTextFormField::hintColorNow() const {
  return _options.hintStyle.color.value_or(theme::AppTheme::of(this).styles().textField.hintFg);
}

QColor GeneralTextFormField::dividerColorNow() const {
  return _options.dividerColor.value_or(theme::AppTheme::of(this).styles().textField.bottomLine);
}

void GeneralTextFormField::applyTheme() {
  const theme::TextFieldStyle& s = theme::AppTheme::of(this).styles().textField;
  const theme::TextStyle style = theme::TextStyle{.pixelSize = s.textPixelSize}.merge(_options.textStyle);
  _edit->setFont(style.font(font()));
  QPalette palette = _edit->palette();
  palette.setColor(QPalette::Text, style.color.value_or(s.textFg));
  palette.setColor(QPalette::Base, Qt::transparent);
  _edit->setPalette(palette);
  update();
}

void GeneralTextFormField::onEdited(const QString& text) {
  QString next = text;
  for (const InputFormatter& format : _options.inputFormatters) {
    next = format(_lastText, next);
  }
  const int fromEnd = int(text.size()) - _edit->cursorPosition();
  int caret = next == text ? _edit->cursorPosition() : std::max(0, int(next.size()) - fromEnd);
  int anchor = caret;
  if (!_options.formatters.empty()) {
    const TextEditingValue before{_lastText, _lastSelectionStart, _lastSelectionEnd};
    TextEditingValue value = TextEditingValue::withCaret(next, caret);
    for (const auto& rule : _options.formatters) value = rule->formatEditUpdate(before, value);
    next = value.text;
    const int size = int(next.size());
    anchor = value.selectionBase < 0 ? size : std::min(value.selectionBase, size);
    caret = value.selectionExtent < 0 ? size : std::min(value.selectionExtent, size);
  }
  if (next != text) _edit->setText(next);
  if (next != text || !_options.formatters.empty()) {
    if (anchor == caret) {
      _edit->setCursorPosition(caret);
    } else {
      _edit->setSelection(anchor, caret - anchor);
    }
  }
  _lastText = next;
  _lastSelectionStart = std::min(anchor, caret);
  _lastSelectionEnd = std::max(anchor, caret);
  if (_options.onChanged) _options.onChanged(next);
}

bool GeneralTextFormField::validate() {
  _error = _options.validator ? _options.validator(_edit->text()) : std::nullopt;
  return !_error.has_value();
}

void GeneralTextFormField::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_options.autofocus && !_focusedOnce) {
    _focusedOnce = true;
    _edit->setFocus(Qt::OtherFocusReason);
  }
}

bool GeneralTextFormField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _edit && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_CapsLock) askCapsLock();
  }
  return QWidget::eventFilter(watched, event);
}

void GeneralTextFormField::askCapsLock() {
  const quint64 query = ++_capsQueries;
  async::spawn([this, query, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<bool> ask = CapsLockUtil::capsLockIsOn();
    const bool on = co_await std::move(ask);
    // A field gone meanwhile hears nothing; an answer older than one already
    // passed on would bring back a stale warning.
    if (!alive || query < _capsDelivered) co_return;
    _capsDelivered = query;
    if (_options.onCapsLock) _options.onCapsLock(on);
  });
}

void GeneralTextFormField::paintEvent(QPaintEvent*) {
  const theme::TextFieldStyle& s = theme::AppTheme::of(this).styles().textField;
  QPainter p(this);
  const qreal w = s.bottomLineWidth;
  p.fillRect(QRectF(0, height() - w, width(), w), dividerColorNow());
}

void TextEditingControllerExtension::selectAll(QLineEdit& edit) { edit.setSelection(0, int(edit.text().size())); }

}  // namespace qorvi::ui
