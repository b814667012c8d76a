#include "app/widgets/sheet/bottom_sheet_container.h"
#include "app/widgets/sheet/sheet_parts_p.h"

#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/styles.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qorvi::ui {

namespace {

const theme::BottomSheetStyle& bottomStyle(const QWidget* w) { return theme::AppTheme::of(w).styles().bottomSheet; }

class BottomSheetPanel final : public QWidget {
public:
  using QWidget::QWidget;
  QWidget* close = nullptr;

protected:
  void resizeEvent(QResizeEvent*) override {
    if (!close) return;
    const theme::BottomSheetStyle& s = bottomStyle(this);
    close->setGeometry(width() - s.closeMargin - s.closeSize, s.closeMargin, s.closeSize, s.closeSize);
    close->raise();
  }
  void paintEvent(QPaintEvent*) override {
    const theme::BottomSheetStyle& s = bottomStyle(this);
    QPainter p(this);
    detail::paintRoundedTop(p, rect(), s.radius, s.panelBg);
  }
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

class BottomSheetCloseMark final : public detail::SheetTapArea {
public:
  BottomSheetCloseMark(std::function<void()> onTap, QWidget* parent) : SheetTapArea(std::move(onTap), parent) {
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("bottomSheetClose"));
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::BottomSheetStyle& s = bottomStyle(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    theme::paintIconGlyph(p, QRectF(rect()), theme::glyph::close, s.closeGlyphSize, s.closeFg);
  }
};

}  // namespace

BottomSheetContainer::BottomSheetContainer(QWidget* child, QWidget* parent)
    : SlidingPanel(Edge::bottom, parent), _child(child) {
  const theme::BottomSheetStyle& s = bottomStyle(this);
  auto* panel = new BottomSheetPanel;
  panel->setObjectName(QStringLiteral("bottomSheetPanel"));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(s.sidePadding, s.topPadding, s.sidePadding, 0);
  column->setSpacing(0);
  column->addWidget(_child);
  _close = new BottomSheetCloseMark([this] { popRoute(); }, panel);
  panel->close = _close;
  setPanel(panel);
  theme::AppTheme::repaintOnChange(this);
}

}  // namespace qorvi::ui
