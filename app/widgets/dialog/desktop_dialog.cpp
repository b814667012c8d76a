#include "app/widgets/dialog/desktop_dialog.h"

#include "app/widgets/dialog/dialog_parts_p.h"
#include "app/widgets/dialog/dialog_text.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/focus/focus_scope_widget.h"
#include "app/widgets/mouse/mouse_tap_cursor_container.h"
#include "app/widgets/utils/key_event_ext.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/svg_icon.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::ui {

namespace {

const theme::DesktopDialogStyle& desktopStyle(const QWidget* widget) {
  return theme::AppTheme::of(widget).styles().desktopDialog;
}

// The title bar: the title centred over a divider line.
class TitleBar final : public QWidget {
public:
  explicit TitleBar(const QString& title, QWidget* parent = nullptr) : QWidget(parent) {
    const theme::DesktopDialogStyle& st = desktopStyle(parent);
    setObjectName(QStringLiteral("desktopDialogTitle"));
    setFixedHeight(st.titleHeight);
    auto* row = new QVBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(dialog_parts::headerText(title, st.titlePixelSize));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::DesktopDialogStyle& st = desktopStyle(this);
    QPainter p(this);
    p.fillRect(rect(), st.background);
    p.fillRect(QRectF(0, height() - st.titleDividerHeight, width(), st.titleDividerHeight), st.titleDivider);
  }
};

class CloseGlyph final : public QWidget {
public:
  CloseGlyph(ThemedColor color, bool shown) : _color(std::move(color)), _shown(shown) {
    const int side = desktopStyle(nullptr).closeSize;
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    if (!_shown) return;
    const theme::DesktopDialogStyle& st = desktopStyle(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = (st.closeSize - st.closeGlyphSize) / 2.0;
    const QColor color = _color.isSet() ? _color.resolve(theme::AppTheme::of(this)) : st.closeFg;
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
  // Made first: a lambda inside a co_await operand is destroyed twice by GCC 12.
  auto shown = showDialog(
      context,
      [pending, title, width, height, options](QWidget* parent, DialogContext) {
        return new DesktopDialog(pending.data(), title, width, height, options, parent);
      },
      {.barrierDismissible = true, .useRootNavigator = true, .name = QStringLiteral("desktop_dialog")});
  const QVariant result = co_await std::move(shown);
  if (pending && pending->parent() == nullptr) delete pending.data();
  co_return result;
}

void DesktopDialog::pop(QVariant result) { DialogContext::of(this).pop(std::move(result)); }

bool DesktopDialog::event(QEvent* event) {
  if (dialog_parts::claimEscape(event)) return true;
  return QWidget::event(event);
}

void DesktopDialog::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _scope->setGeometry(rect());
  const theme::DesktopDialogStyle& st = desktopStyle(this);
  _close->setGeometry(width() - st.closeInset - st.closeSize, st.closeInset, st.closeSize, st.closeSize);
  // The page is clipped to the frame's curved corners.
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), st.radius, st.radius);
  setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void DesktopDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const theme::DesktopDialogStyle& st = desktopStyle(this);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), st.radius, st.radius);
  p.fillPath(shape, st.background);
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
