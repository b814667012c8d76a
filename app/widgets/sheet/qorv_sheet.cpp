#include "app/widgets/sheet/qorv_sheet.h"
#include "app/widgets/sheet/sheet_parts_p.h"

#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/text_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qorvi::ui {

namespace {

const theme::ActionSheetStyle& sheetStyle(const QWidget* w) { return theme::AppTheme::of(w).styles().actionSheet; }

QFont rowFont(const QWidget* w) {
  return theme::TextStyle{.pixelSize = sheetStyle(w).textPixelSize}.font(w->font());
}

// A fixed-height strip of one colour role.
class SheetStrip final : public QWidget {
public:
  SheetStrip(int height, std::function<QColor(const theme::ActionSheetStyle&)> color, QWidget* parent)
      : QWidget(parent), _color(std::move(color)) {
    setFixedHeight(height);
  }

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), _color(sheetStyle(this))); }

private:
  std::function<QColor(const theme::ActionSheetStyle&)> _color;
};

// The cancel row: "取 消" in the secondary level; a click pops the route.
class SheetCancelRow final : public QWidget {
public:
  SheetCancelRow(QString text, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), _text(std::move(text)), _onTap(std::move(onTap)) {
    setFixedHeight(sheetStyle(this).rowHeight);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("sheetCancelRow"));
  }
  [[nodiscard]] const QString& text() const { return _text; }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::ActionSheetStyle& s = sheetStyle(this);
    QPainter p(this);
    p.fillRect(rect(), s.panelBg);
    if (_held) p.fillRect(rect(), s.pressedBg);
    p.setFont(rowFont(this));
    p.setPen(s.cancelFg);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _text);
  }
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    _held = true;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const bool click = _held && rect().contains(e->position().toPoint());
    _held = false;
    update();
    if (click && _onTap) _onTap();
  }

private:
  QString _text;
  std::function<void()> _onTap;
  bool _held = false;
};

// The rounded-top panel holding the rows.
class SheetPanel final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::ActionSheetStyle& s = sheetStyle(this);
    QPainter p(this);
    detail::paintRoundedTop(p, rect(), s.radius, s.panelBg);
  }
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

}  // namespace

QORVSheetAction::QORVSheetAction(core::QORVSheetActionType type, QString text, std::function<void()> onTap,
                                 QWidget* parent)
    : QWidget(parent), _type(type), _text(std::move(text)), _onTap(std::move(onTap)) {
  setFixedHeight(sheetStyle(this).rowHeight);
  setCursor(Qt::PointingHandCursor);
  theme::AppTheme::repaintOnChange(this);
}

QSize QORVSheetAction::sizeHint() const { return QSize(200, sheetStyle(this).rowHeight); }

QColor QORVSheetAction::textColorNow() const {
  const theme::ActionSheetStyle& s = sheetStyle(this);
  return isPrimary() ? s.highlightedFg : s.actionFg;
}

void QORVSheetAction::setPressed(bool pressed) {
  if (pressed == _pressed) return;
  _pressed = pressed;
  update();
}

void QORVSheetAction::paintEvent(QPaintEvent*) {
  const theme::ActionSheetStyle& s = sheetStyle(this);
  QPainter p(this);
  if (_pressed) p.fillRect(rect(), s.pressedBg);
  p.setFont(rowFont(this));
  p.setPen(textColorNow());
  p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _text);
}

void QORVSheetAction::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  event->accept();
  setPressed(true);
}

void QORVSheetAction::mouseMoveEvent(QMouseEvent* event) {
  // Dragged off: the touch is cancelled.
  if (_pressed && !rect().contains(event->position().toPoint())) setPressed(false);
}

void QORVSheetAction::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = _pressed && rect().contains(event->position().toPoint());
  setPressed(false);
  if (click && _onTap) _onTap();
}

QORVSheet::QORVSheet(std::vector<QWidget*> actions, QWidget* parent) : SlidingPanel(Edge::bottom, parent) {
  const theme::ActionSheetStyle& s = sheetStyle(this);
  auto* panel = new SheetPanel;
  panel->setObjectName(QStringLiteral("sheetPanel"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (i > 0) column->addWidget(new SheetStrip(s.dividerHeight, [](const auto& st) { return st.dividerFg; }, panel));
    actions[i]->setFixedHeight(s.rowHeight);
    column->addWidget(actions[i]);
  }
  auto* gap = new SheetStrip(s.gap, [](const auto& st) { return st.gapBg; }, panel);
  gap->setObjectName(QStringLiteral("sheetGap"));
  column->addWidget(gap);
  _cancel = new SheetCancelRow(l10n::L10n::of(this).accountFind_cancel_with_space(), [this] { popRoute(); }, panel);
  column->addWidget(_cancel);
  // The window's bottom inset: none on the desktop.
  column->addWidget(new SheetStrip(0, [](const auto& st) { return st.panelBg; }, panel));
  setPanel(panel);
  theme::AppTheme::repaintOnChange(this);
}

QString QORVSheet::cancelText() const { return static_cast<SheetCancelRow*>(_cancel)->text(); }

}  // namespace qorvi::ui
