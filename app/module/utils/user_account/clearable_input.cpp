#include "app/module/utils/user_account/clearable_input.h"

#include "app/widgets/text_field/focus_handle.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "app/widgets/utils/caps_lock_util.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/on_fill_style.h"
#include "app_theme/trade_login_style.h"
#include "app_theme/svg_icon.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace qorvi::module {

namespace {

// The house icon font's show/hide glyphs.
constexpr char32_t kHiddenGlyph = 0xE628;  // 58920
constexpr char32_t kShownGlyph = 0xE627;   // 58919

theme::ClearableInputStyle styleOf(const QWidget* w) { return theme::tradeLoginStyles(theme::AppTheme::of(w)).clearableInput; }

}  // namespace

// One trailing control: paints itself, and runs its action on a click.
class ClearableInput::Control final : public QWidget {
public:
  using Paint = std::function<void(QPainter&, const QRectF&)>;
  Control(QSize size, Paint paint, std::function<void()> onPressed, QWidget* parent)
      : QWidget(parent), _paint(std::move(paint)), _onPressed(std::move(onPressed)) {
    setFixedSize(size);
    if (_onPressed) setCursor(Qt::PointingHandCursor);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    _paint(p, QRectF(rect()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (_onPressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) _onPressed();
  }

private:
  Paint _paint;
  std::function<void()> _onPressed;
};

ClearableInput::ClearableInput(Options options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
  const theme::ClearableInputStyle s = styleOf(this);
  _trailing = new QWidget(this);
  auto* trailingRow = new QHBoxLayout(_trailing);
  trailingRow->setContentsMargins(0, 0, 0, 0);
  trailingRow->setSpacing(0);

  ui::GeneralTextFormField::Options field;
  field.hint = _options.hint;
  // Colours stay the field's own theme reads, so a theme switch recolours them.
  field.hintStyle = theme::TextStyle{.pixelSize = s.hintPixelSize, .weight = s.hintWeight};
  field.leading = _options.prefix;
  field.trailing = _trailing;
  field.inputHints = _options.keyboardType;
  field.onChanged = [this](const QString& text) {
    if (_options.onChanged) _options.onChanged(text);
  };
  field.obscure = _options.password && _hidden;
  field.formatters = _options.inputFormatters ? *_options.inputFormatters
                                              : TextInputFormatters{std::make_shared<DefaultFormatter>()};
  field.textStyle = theme::TextStyle{.pixelSize = s.textPixelSize, .weight = s.textWeight}.merge(_options.textStyle);
  field.focusHandle = _options.focusNode;
  field.dividerColor = _options.lineColor;
  if (_options.capsLockCallback) field.onCapsLock = [this](bool on) { upperCaseCallback(on); };
  _field = new ui::GeneralTextFormField(std::move(field), this);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_field);

  _focusNode = _options.focusNode;
  if (_focusNode) connect(_focusNode, &ui::FocusHandle::focusChanged, this, &ClearableInput::onFocusChanged);
  renderTrailing();
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { renderTrailing(); });
}

ClearableInput::~ClearableInput() {
  // The field's focus-out while it is torn down must not rebuild the row.
  // The page may dispose of its handle before its children go.
  if (_focusNode) disconnect(_focusNode, nullptr, this, nullptr);
  _field->disconnect(this);
}

QLineEdit* ClearableInput::controller() const { return _field->lineEdit(); }
QWidget* ClearableInput::capsLockMark() const { return _capsMark; }
QWidget* ClearableInput::clearButton() const { return _clear; }
QWidget* ClearableInput::visibilityButton() const { return _eye; }

void ClearableInput::setValue(std::optional<QString> value) {
  _options.value = std::move(value);
  renderTrailing();
}

void ClearableInput::upperCaseCallback(bool on) {
  _capsLockOn = _hidden && on;
  renderTrailing();
}

void ClearableInput::pressClear() {
  controller()->clear();
  if (_options.onClear) _options.onClear();
  if (_options.onChanged) _options.onChanged(QString());
}

void ClearableInput::toggleHidden() {
  _hidden = !_hidden;
  if (!_hidden) _capsLockOn = false;
  controller()->setEchoMode(_options.password && _hidden ? QLineEdit::Password : QLineEdit::Normal);
  renderTrailing();
}

void ClearableInput::onFocusChanged(bool hasFocus) {
  const quint64 change = ++_focusChanges;
  if (!hasFocus) {
    if (!_capsLockOn) return;
    _capsLockOn = false;
    // The focus also goes while the window closes around this field: the row
    // is redrawn from the event loop, never inside a window being torn down.
    QMetaObject::invokeMethod(this, [this] { renderTrailing(); }, Qt::QueuedConnection);
    return;
  }
  async::spawn([this, change, alive = async::guard(this)]() -> QCoro::Task<void> {
    QCoro::Task<bool> asking = ui::CapsLockUtil::capsLockIsOn();
    const bool on = co_await std::move(asking);
    // A field gone meanwhile, or a later focus change, makes the answer stale.
    if (!alive || change != _focusChanges) co_return;
    upperCaseCallback(on);
  });
}

void ClearableInput::renderTrailing() {
  const theme::ClearableInputStyle s = styleOf(this);
  const QColor hint = s.hintFg;
  const QColor shown = s.shownIconFg;
  delete _capsMark;
  delete _clear;
  delete _eye;
  _capsMark = _clear = _eye = nullptr;
  auto* row = static_cast<QHBoxLayout*>(_trailing->layout());
  while (QLayoutItem* item = row->takeAt(0)) delete item;

  if (_capsLockOn) {
    const int size = s.capsLockSize;
    _capsMark = new Control(QSize(size, size), [hint](QPainter& p, const QRectF& box) {
      theme::paintTintedSvg(p, box, QStringLiteral(":/assets/icons/upper_case.svg"), hint);
    }, {}, _trailing);
    row->addWidget(_capsMark);
    row->addSpacing(s.capsLockGap);
  }
  if (_options.value && !_options.value->isEmpty()) {
    const int iconSize = s.clearIconSize;
    _clear = new Control(QSize(s.controlWidth, std::max(iconSize, 20)), [hint, iconSize](QPainter& p, const QRectF& box) {
      // A filled circle with a cross cut out of it.
      const QRectF circle(box.center().x() - iconSize / 2.0, box.center().y() - iconSize / 2.0, iconSize, iconSize);
      p.setPen(Qt::NoPen);
      p.setBrush(hint);
      p.drawEllipse(circle);
      QPen cross(theme::onFillStyle().ink, 1.4);
      cross.setCapStyle(Qt::RoundCap);
      p.setPen(cross);
      const qreal d = iconSize * 0.2;
      p.drawLine(circle.center() + QPointF(-d, -d), circle.center() + QPointF(d, d));
      p.drawLine(circle.center() + QPointF(-d, d), circle.center() + QPointF(d, -d));
    }, [this] { pressClear(); }, _trailing);
    row->addWidget(_clear);
  }
  if (_options.password) {
    const bool hidden = _hidden;
    const int iconSize = s.eyeIconSize;
    _eye = new Control(QSize(s.controlWidth, std::max(iconSize, 20)),
                       [hidden, hint, shown, iconSize](QPainter& p, const QRectF& box) {
                         theme::paintIconGlyph(p, box, hidden ? kHiddenGlyph : kShownGlyph, iconSize,
                                               hidden ? hint : shown);
                       },
                       [this] { toggleHidden(); }, _trailing);
    row->addWidget(_eye);
  }
  _trailing->setVisible(_capsMark || _clear || _eye);
  _trailing->updateGeometry();
}

}  // namespace qorvi::module
