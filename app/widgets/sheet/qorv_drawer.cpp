#include "app/widgets/sheet/qorv_drawer.h"
#include "app/widgets/sheet/sheet_parts_p.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/text_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qorvi::ui {

namespace {

const theme::DrawerStyle& drawerStyle(const QWidget* w) { return theme::AppTheme::of(w).styles().drawer; }

class DrawerPanel final : public QWidget {
public:
  using QWidget::QWidget;

protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), drawerStyle(this).panelBg); }
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

// "关闭" centred under a thin line; a click anywhere on it pops the route.
class DrawerCloseRow final : public detail::SheetTapArea {
public:
  DrawerCloseRow(std::function<void()> onTap, QWidget* parent) : SheetTapArea(std::move(onTap), parent) {
    setFixedHeight(drawerStyle(this).closeRowHeight);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("drawerCloseRow"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::DrawerStyle& s = drawerStyle(this);
    QPainter p(this);
    p.fillRect(QRectF(0, 0, width(), s.closeDividerWidth), s.closeDivider);
    p.setFont(theme::TextStyle{.pixelSize = s.closePixelSize}.font(font()));
    p.setPen(s.closeFg);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("关闭"));
  }
};

}  // namespace

QORVDrawer::QORVDrawer(QWidget* child, Options options, QWidget* parent)
    : SlidingPanel(options.alignment.testFlag(Qt::AlignLeft) ? Edge::left : Edge::right, parent),
      _options(std::move(options)) {
  const theme::DrawerStyle& s = drawerStyle(this);
  auto* panel = new DrawerPanel;
  panel->setObjectName(QStringLiteral("drawerPanel"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* body = new QWidget(panel);
  auto* inner = new QVBoxLayout(body);
  inner->setContentsMargins(_options.padding.value_or(s.padding));
  inner->addWidget(child);
  column->addWidget(body, 1);
  if (_options.showClose) {
    _close = new DrawerCloseRow([this] { popRoute(); }, panel);
    column->addWidget(_close);
  }
  setPanel(panel);
  theme::AppTheme::repaintOnChange(this);
}

int QORVDrawer::panelWidth() const { return _options.width.value_or(drawerStyle(this).width); }

QRect QORVDrawer::restingRect() const {
  const int w = std::min(width(), panelWidth());
  return edge() == Edge::left ? QRect(0, 0, w, height()) : QRect(width() - w, 0, w, height());
}

}  // namespace qorvi::ui
