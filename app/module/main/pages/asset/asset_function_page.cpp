#include "app/module/main/pages/asset/asset_function_page.h"

#include "app/module/main/pages/asset/asset_function_view_model.h"
#include "app/module/main/pages/asset/figure_table.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/svg_icon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

namespace qorvi::module::main {

AssetFunctionPage::AssetFunctionPage(AssetFunctionViewModel& model, QWidget* parent)
    : QWidget(parent), _model(model) {
  setObjectName(QStringLiteral("assetFunctionPage"));
  setMouseTracking(true);
  const theme::AssetFunctionStyle st = assetStyles(this).function;
  const int rows = (cellCount() + st.columns - 1) / st.columns;
  setFixedSize(int(st.width), int(std::ceil(rows * cellSide())));
  _model.listen(this, [this] {
    const theme::AssetFunctionStyle s = assetStyles(this).function;
    setFixedHeight(int(std::ceil((cellCount() + s.columns - 1) / s.columns * cellSide())));
    update();
  });
  theme::AppTheme::repaintOnChange(this);
}

int AssetFunctionPage::cellCount() const { return int(_model.items().size()); }

qreal AssetFunctionPage::cellSide() const {
  const theme::AssetFunctionStyle st = assetStyles(this).function;
  return st.width / st.columns;
}

QSize AssetFunctionPage::sizeHint() const { return size(); }

QRectF AssetFunctionPage::cellRect(int index) const {
  const theme::AssetFunctionStyle st = assetStyles(this).function;
  const qreal side = cellSide();
  return {(index % st.columns) * side, (index / st.columns) * side, side, side};
}

int AssetFunctionPage::cellAt(QPointF pos) const {
  for (int i = 0; i < cellCount(); ++i) {
    if (cellRect(i).contains(pos)) return i;
  }
  return -1;
}

QString AssetFunctionPage::shownTitle(int index) const {
  const theme::AssetFunctionStyle st = assetStyles(this).function;
  QFont f = font();
  f.setPixelSize(st.titlePixelSize);
  f.setWeight(QFont::Medium);
  const QRectF cell = cellRect(index).adjusted(st.cellPadding, 0, -st.cellPadding, 0);
  const AssertFunctionItem& item = _model.items().at(std::size_t(index));
  return QFontMetricsF(f).elidedText(item.title ? item.title(this) : QString(), Qt::ElideRight, cell.width());
}

void AssetFunctionPage::activate(int index) {
  if (index < 0 || index >= cellCount()) return;
  const AssertFunctionItem& item = _model.items()[std::size_t(index)];
  if (item.onTap) item.onTap(this);
}

void AssetFunctionPage::paintEvent(QPaintEvent*) {
  const theme::AssetFunctionStyle st = assetStyles(this).function;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QFont f = font();
  f.setPixelSize(st.titlePixelSize);
  f.setWeight(QFont::Medium);
  const QFontMetricsF fm(f);
  for (int i = 0; i < cellCount(); ++i) {
    const AssertFunctionItem& item = _model.items()[std::size_t(i)];
    const QRectF cell = cellRect(i);
    if (i == _hovered) {
      p.setPen(Qt::NoPen);
      p.setBrush(st.hoverBg);
      p.drawRoundedRect(cell.adjusted(2, 2, -2, -2), st.hoverRadius, st.hoverRadius);
    }
    const qreal contentHeight = st.circle + st.titleGap + fm.height();
    const qreal top = cell.top() + (cell.height() - contentHeight) / 2;
    const QRectF circle(cell.center().x() - st.circle / 2, top, st.circle, st.circle);
    p.setPen(Qt::NoPen);
    p.setBrush(item.color);
    p.drawEllipse(circle);
    const QRectF glyphBox(circle.center().x() - st.glyph / 2, circle.center().y() - st.glyph / 2, st.glyph, st.glyph);
    if (!item.picture.isEmpty()) {
      theme::paintTintedSvg(p, glyphBox, theme::assetFile(item.picture), st.glyphFg);
    } else if (item.icon) {
      theme::paintIconGlyph(p, glyphBox, *item.icon, st.glyph, st.glyphFg, QStringLiteral("redirodoro"));
    }
    p.setFont(f);
    p.setPen(st.titleFg);
    p.drawText(QRectF(cell.left(), circle.bottom() + st.titleGap, cell.width(), fm.height()), Qt::AlignCenter,
               shownTitle(i));
  }
}

void AssetFunctionPage::setHovered(int index) {
  if (index == _hovered) return;
  _hovered = index;
  setCursor(index >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void AssetFunctionPage::mouseMoveEvent(QMouseEvent* event) { setHovered(cellAt(event->position())); }

void AssetFunctionPage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) _pressed = cellAt(event->position());
}

void AssetFunctionPage::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int cell = cellAt(event->position());
  const int pressed = std::exchange(_pressed, -1);
  if (cell >= 0 && cell == pressed && _clicks.tryAcquire()) activate(cell);
}

void AssetFunctionPage::leaveEvent(QEvent*) { setHovered(-1); }

AssetFunctionContainer::AssetFunctionContainer(QWidget* parent)
    : QWidget(parent), _model(std::make_unique<AssetFunctionViewModel>()) {
  setObjectName(QStringLiteral("assetFunctionContainer"));
  _model->initData();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  _page = new AssetFunctionPage(*_model, this);
  column->addWidget(_page);
}

AssetFunctionContainer::~AssetFunctionContainer() {
  delete _page;
  _model->dispose();
}

}  // namespace qorvi::module::main
