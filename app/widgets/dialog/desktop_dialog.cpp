#include "app/widgets/dialog/desktop_dialog.h"

#include "app/widgets/dialog/dialog_parts_p.h"
#include "app/widgets/dialog/dialog_text.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/focus/focus_scope_widget.h"
#include "app/widgets/mouse/mouse_tap_cursor_container.h"
#include "app/widgets/utils/key_event_ext.h"
#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::ui {

namespace {

// The title bar: the title centred over a line in `primaryDivider`.
class TitleBar final : public QWidget {
public:
  explicit TitleBar(const QString& title, QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("desktopDialogTitle"));
    setFixedHeight(DesktopDialog::kTitleHeight);
    auto* row = new QVBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(dialog_parts::headerText(title, 15));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::CustomColor& c = theme::AppTheme::of(this).color();
    QPainter p(this);
    p.fillRect(rect(), c.contentBackground);
    p.fillRect(QRectF(0, height() - 1, width(), 1), c.primaryDivider);
  }
};

class CloseGlyph final : public QWidget {
public:
  CloseGlyph(ThemedColor color, bool shown) : _color(std::move(color)), _shown(shown) {
    setFixedSize(DesktopDialog::kCloseSize, DesktopDialog::kCloseSize);
    setAttribute(Qt::WA_TranslucentBackground);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    if (!_shown) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = (DesktopDialog::kCloseSize - DesktopDialog::kCloseGlyphSize) / 2.0;
    const QColor color =
        _color.resolveOr(theme::AppTheme::of(this), ThemedColor::named(theme::ColorType::tertiaryText));
    theme::paintTintedSvg(p, QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                          QStringLiteral("assets/icons/dialog_close.svg"), color);
  }

private:
  ThemedColor _color;
  bool _shown;
};

}  // namespace

DesktopDialog::DesktopDialog(QWidget* child, QString title, qreal width, qreal height, DesktopDialogOptions options,
                             QWidget* parent)
    : QWidget(parent), _size(int(std::ceil(width)), int(std::ceil(height))), _title(std::move(title)),
      _options(std::move(options)), _page(child) {
  setObjectName(QStringLiteral("desktopDialog"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* frame = new QWidget;
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (!_title.isEmpty()) {
    _titleBar = new TitleBar(_title);
    column->addWidget(_titleBar);
  }
  if (!_page) _page = new QWidget;
  column->addWidget(_page, 1);

  _scope = new FocusScopeWidget(frame, [this](QWidget*, QKeyEvent* event) {
    if (!KeyEventExt::isEsc(*event)) return KeyEventResult::ignored;
    // Escape does what the close mark does, when there is one.
    if (_options.showCloseIcon) pop(false);
    return KeyEventResult::handled;
  }, this);

  auto* glyph = new CloseGlyph(_options.closeIconColor, _options.showCloseIcon);
  if (_options.showCloseIcon) {
    _close = new MouseTapCursorContainer(glyph, {.onTap = [this] { pop(false); }}, this);
  } else {
    glyph->setParent(this);
    glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    _close = glyph;
  }
  _close->setObjectName(QStringLiteral("desktopDialogClose"));
  _close->raise();
  resize(_size);
  theme::AppTheme::repaintOnChange(this);
}

QCoro::Task<QVariant> DesktopDialog::show(QWidget* context, QWidget* child, const QString& title, qreal height,
                                          qreal width, DesktopDialogOptions options) {
  QPointer<QWidget> pending(child);
  // A click on the barrier leaves a desktop dialog open: its own controls close it.
  // Made first: a lambda inside a co_await operand is destroyed twice by GCC 12.
  auto shown = showDialog(
      context,
      [pending, title, width, height, options](QWidget* parent, DialogContext) {
        return new DesktopDialog(pending.data(), title, width, height, options, parent);
      },
      {.barrierDismissible = false, .useRootNavigator = true, .name = QStringLiteral("desktop_dialog")});
  const QVariant result = co_await std::move(shown);
  if (pending && pending->parent() == nullptr) delete pending.data();
  co_return result;
}

void DesktopDialog::pop(QVariant result) { DialogContext::of(this).pop(std::move(result)); }

void DesktopDialog::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _scope->setGeometry(rect());
  _close->setGeometry(width() - kCloseInset - kCloseSize, kCloseInset, kCloseSize, kCloseSize);
  // The page is clipped to the frame's curved corners.
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void DesktopDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  p.fillPath(shape, theme::AppTheme::of(this).color().contentBackground);
}

std::optional<DesktopDialogControl> DesktopDialogControl::of(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (auto* dialog = qobject_cast<DesktopDialog*>(const_cast<QWidget*>(w))) return DesktopDialogControl(dialog);
  }
  return std::nullopt;
}

void DesktopDialogControl::pop() const {
  if (_dialog) _dialog->pop();
}

}  // namespace qorvi::ui
