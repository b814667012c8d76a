#include "app/widgets/menu/dt_menu_dialog.h"

#include "app_theme/icon_glyph.h"
#include "app/widgets/mouse/mouse_region_builder.h"
#include "app/widgets/mouse/mouse_state_builder.h"
#include "app/widgets/painting/box_shadow.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"
#include "frame/frame_phase.h"

#include <QPainter>
#include <cmath>

namespace qorvi::menu {

namespace {

constexpr qreal kPanelRadius = 4;
constexpr qreal kPanelPadV = 4;
constexpr qreal kSubPanelPadH = 8;
constexpr qreal kRowMargin = 4;
constexpr qreal kRowPadding = 8;
constexpr qreal kCheckBox = 14;
constexpr qreal kCheckGap = 8;
constexpr qreal kIconGap = 4;
constexpr qreal kArrowGap = 12;
constexpr qreal kArrowSize = 10;
constexpr qreal kSubRowPadding = 10;
constexpr qreal kSubCheckGap = 4;
constexpr qreal kDividerHeight = 8;
constexpr qreal kDividerIndent = 16;

// The menu's own icon font; where it is missing the house font's tick and
// forward arrow (which have drawn stand-ins) take their place.
const QString kMenuFont = QStringLiteral("redirodoro");
constexpr char32_t kCheckGlyph = 59064;
constexpr char32_t kArrowGlyph = 58891;

void paintMenuGlyph(QPainter& p, const QRectF& box, char32_t glyph, char32_t standIn, qreal size,
                    const QColor& color) {
  if (theme::hasIconGlyph(glyph, kMenuFont)) {
    theme::paintIconGlyph(p, box, glyph, size, color, kMenuFont);
  } else {
    theme::paintIconGlyph(p, box, standIn, size, color);
  }
}

QColor hoverTint(const QColor& base) {
  QColor c = base;
  c.setAlphaF(base.alphaF() * 0.3f);
  return c;
}

QFont entryFont() {
  theme::TextStyle style;
  style.pixelSize = 12;
  return theme::pcThemedFont(style).font();
}

QFont subEntryFont() {
  theme::TextStyle style;
  style.pixelSize = 12;
  return style.font();
}

// A transparent box the hover wrappers hold; the rows paint themselves.
QWidget* panelBox(QSize size) {
  auto* box = new QWidget;
  box->setFixedSize(size);
  return box;
}

}  // namespace

// One entry of the main panel: check column, image, title and arrow, with
// the highlight while the pointer is on it or its sub-panel is shown.
class DTMenuEntryRow final : public QWidget {
public:
  DTMenuEntryRow(DTMenuDialog& menu, int index, QWidget* parent)
      : QWidget(parent), _menu(menu), _index(index) {
    const DTMenuItem& it = item();
    if (it.iconConfig) _icon = it.iconConfig->createIcon(devicePixelRatioF());
    setFixedSize(qCeil(menu._config.itemWidth()), static_cast<int>(DTMenuConfig::kItemHeight));
  }

  void setPointerOver(bool over) {
    if (over == _pointerOver) return;
    _pointerOver = over;
    update();
  }
  [[nodiscard]] bool isLit() const { return _pointerOver || _menu._hoveredIndex == _index; }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::CustomColor& colors = theme::AppTheme::of(this).color();
    const DTMenuItem& it = item();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF row = rect();
    if (isLit()) {
      p.setPen(Qt::NoPen);
      p.setBrush(hoverTint(colors.extra17));
      p.drawRoundedRect(row.adjusted(kRowMargin, 0, -kRowMargin, 0), kPanelRadius, kPanelRadius);
    }
    qreal x = kRowMargin + kRowPadding;
    const qreal right = row.right() - kRowMargin - kRowPadding;
    if (it.checkColumn) {
      const QRectF box(x, row.center().y() - kCheckBox / 2, kCheckBox, kCheckBox);
      if (it.isSelect) paintMenuGlyph(p, box, kCheckGlyph, theme::glyph::tick, kCheckBox, colors.primaryText);
      x += kCheckBox + kCheckGap;
    }
    if (it.iconConfig) {
      if (!_icon.isNull()) {
        p.drawPixmap(QPointF(x, row.center().y() - _icon.deviceIndependentSize().height() / 2), _icon);
      }
      x += it.iconConfig->width + kIconGap;
    }
    const QFont font = entryFont();
    const QFontMetricsF metrics(font);
    const qreal arrowSpace = it.hasSubItems() ? kArrowGap + kArrowSize : 0;
    const qreal available = std::max<qreal>(0, right - x - arrowSpace);
    const QString title = metrics.elidedText(it.title, Qt::ElideRight, available);
    p.setFont(font);
    p.setPen(colors.primaryText);
    p.drawText(QRectF(x, 0, available, row.height()), Qt::AlignLeft | Qt::AlignVCenter, title);
    if (it.hasSubItems()) {
      const qreal titleWidth = std::min(available, metrics.horizontalAdvance(title));
      const QRectF box(x + titleWidth + kArrowGap, row.center().y() - kArrowSize / 2, kArrowSize, kArrowSize);
      paintMenuGlyph(p, box, kArrowGlyph, theme::glyph::forward, kArrowSize, colors.primaryText);
    }
  }

private:
  [[nodiscard]] const DTMenuItem& item() const { return _menu._config.items()[static_cast<std::size_t>(_index)]; }

  DTMenuDialog& _menu;
  int _index;
  QPixmap _icon;
  bool _pointerOver = false;
};

namespace {

// One sub-entry: check column and title, highlighted while the pointer is on it.
class SubEntryRow final : public QWidget {
public:
  SubEntryRow(const DTMenuSubItem& sub, QSize size, QWidget* parent) : QWidget(parent), _sub(sub) {
    setFixedSize(size);
  }
  void setPointerOver(bool over) {
    if (over == _pointerOver) return;
    _pointerOver = over;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::CustomColor& colors = theme::AppTheme::of(this).color();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF row = rect();
    if (_pointerOver) {
      p.setPen(Qt::NoPen);
      p.setBrush(hoverTint(colors.extra17));
      p.drawRoundedRect(row, kPanelRadius, kPanelRadius);
    }
    qreal x = kSubRowPadding;
    if (_sub.checkColumn) {
      const QRectF box(x, row.center().y() - kCheckBox / 2, kCheckBox, kCheckBox);
      if (_sub.isSelect) paintMenuGlyph(p, box, kCheckGlyph, theme::glyph::tick, kCheckBox, colors.primaryText);
      x += kCheckBox;
    }
    x += kSubCheckGap;
    const QFont font = subEntryFont();
    const qreal available = std::max<qreal>(0, row.right() - kSubRowPadding - x);
    p.setFont(font);
    p.setPen(colors.primaryText);
    p.drawText(QRectF(x, 0, available, row.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(font).elidedText(_sub.title, Qt::ElideRight, available));
  }

private:
  const DTMenuSubItem& _sub;
  bool _pointerOver = false;
};

}  // namespace

DTMenuDialog::DTMenuDialog(DTMenuConfig config, std::function<void()> close, QWidget* parent)
    : QWidget(parent), _config(std::move(config)), _close(std::move(close)) {
  setFixedSize(sizeHint());
  const QRectF main = mainPanelRect();
  QWidget* mainBox = panelBox(main.size().toSize());
  auto* mainRegion = new ui::MouseRegionBuilder(
      mainBox, [this](QWidget*, bool hovered) { mainPanelHovered(hovered); }, Qt::PointingHandCursor, this);
  mainRegion->setGeometry(main.toRect());
  const auto count = static_cast<int>(_config.items().size());
  _rows.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto* row = new DTMenuEntryRow(*this, i, nullptr);
    auto* region = new ui::MouseStateBuilder(
        row,
        [this, i](QWidget* child, const ui::MouseState& state) {
          static_cast<DTMenuEntryRow*>(child)->setPointerOver(state.isMouseOver);
          entryHovered(i, state.isMouseOver);
        },
        [this, i] { tapEntry(i); }, Qt::PointingHandCursor, mainBox);
    region->setGeometry(entryRect(i).translated(-main.topLeft()).toRect());
    _rows.push_back(row);
  }
  _themeWatch = theme::AppTheme::repaintOnChange(this);
}

DTMenuDialog::~DTMenuDialog() = default;

QSize DTMenuDialog::sizeHint() const { return QSize(qCeil(_config.menuWidth()), qCeil(_config.maxDisplayHeight())); }

bool DTMenuDialog::subPanelShown() const { return _subRegion && _subRegionIndex >= 0; }

QRectF DTMenuDialog::mainPanelRect() const {
  const qreal w = _config.itemWidth();
  const qreal h = _config.mainPanelHeight();
  const qreal x = _config.isLTR() ? 0 : _config.menuWidth() - w;
  const qreal y = _config.isBTT() ? _config.maxDisplayHeight() - h : 0;
  return QRectF(x, y, w, h);
}

QRectF DTMenuDialog::entryRect(int index) const {
  const QRectF panel = mainPanelRect();
  return QRectF(panel.x(), panel.y() + kPanelPadV + index * DTMenuConfig::kItemHeight, panel.width(),
                DTMenuConfig::kItemHeight);
}

QRectF DTMenuDialog::subPanelRect(int index) const {
  if (index < 0 || index >= static_cast<int>(_config.items().size())) return {};
  const DTMenuItem& item = _config.items()[static_cast<std::size_t>(index)];
  if (!item.hasSubItems()) return {};
  const qreal w = DTMenuConfig::subPanelWidth(item);
  const qreal h = DTMenuConfig::subPanelHeight(item);
  const qreal x = _config.isLTR() ? _config.itemWidth() : _config.menuWidth() - _config.itemWidth() - w;
  const qreal y = _config.isBTT() ? _config.maxDisplayHeight() - h : 0;
  return QRectF(x, y, w, h);
}

qreal DTMenuDialog::subRowTop(const DTMenuItem& item, int subIndex) const {
  if (item.columns() > 1) return (subIndex / item.columns()) * DTMenuConfig::kSubItemHeight;
  qreal top = 0;
  for (int j = 0; j < subIndex; ++j) {
    top += DTMenuConfig::kSubItemHeight;
    if ((*item.subItems)[static_cast<std::size_t>(j)].dividerBottom) top += kDividerHeight;
  }
  return top;
}

QRectF DTMenuDialog::subEntryRect(int index, int subIndex) const {
  const QRectF panel = subPanelRect(index);
  if (panel.isNull()) return {};
  const DTMenuItem& item = _config.items()[static_cast<std::size_t>(index)];
  const int column = subIndex % item.columns();
  const qreal x = panel.x() + kSubPanelPadH + column * (item.subItemWidth + kSubColumnGap);
  const qreal y = panel.y() + kPanelPadV + subRowTop(item, subIndex);
  return QRectF(x, y, item.subItemWidth, DTMenuConfig::kSubItemHeight);
}

void DTMenuDialog::entryHovered(int index, bool over) {
  if (!over || index == _hoveredIndex) return;
  _hoveredIndex = index;
  for (DTMenuEntryRow* row : _rows) row->update();
  scheduleRebuild();
}

void DTMenuDialog::mainPanelHovered(bool over) {
  _mainHovered = over;
  scheduleRebuild();
}

void DTMenuDialog::subPanelHovered(bool over) {
  _subHovered = over;
  scheduleRebuild();
}

void DTMenuDialog::scheduleRebuild() {
  if (_rebuildScheduled) return;
  _rebuildScheduled = true;
  QPointer<DTMenuDialog> self = this;
  frame::addPostFrameCallback([self] {
    if (!self) return;
    self->_rebuildScheduled = false;
    self->rebuild();
  });
}

void DTMenuDialog::rebuild() {
  if (!_mainHovered && !_subHovered) _hoveredIndex = -1;
  const bool show = _hoveredIndex >= 0 && _config.items()[static_cast<std::size_t>(_hoveredIndex)].hasSubItems();
  if (!show) {
    if (_subRegion) {
      _subRegion->hide();
      _subRegion->deleteLater();
    }
    _subRegion = nullptr;
    _subRegionIndex = -1;
    _subHovered = false;
  } else if (_subRegionIndex != _hoveredIndex) {
    showSubPanel(_hoveredIndex);
  }
  for (DTMenuEntryRow* row : _rows) row->update();
  update();
}

void DTMenuDialog::showSubPanel(int index) {
  if (_subRegion) {
    _subRegion->hide();
    _subRegion->deleteLater();
  }
  const DTMenuItem& item = _config.items()[static_cast<std::size_t>(index)];
  const QRectF panel = subPanelRect(index);
  QWidget* box = panelBox(panel.size().toSize());
  for (int j = 0; j < static_cast<int>(item.subItems->size()); ++j) {
    const QRectF r = subEntryRect(index, j);
    auto* row = new SubEntryRow((*item.subItems)[static_cast<std::size_t>(j)], r.size().toSize(), nullptr);
    auto* region = new ui::MouseStateBuilder(
        row,
        [](QWidget* child, const ui::MouseState& state) {
          static_cast<SubEntryRow*>(child)->setPointerOver(state.isMouseOver);
        },
        [this, index, j] { tapSubEntry(index, j); }, Qt::PointingHandCursor, box);
    region->setGeometry(r.translated(-panel.topLeft()).toRect());
  }
  _subRegion = new ui::MouseRegionBuilder(
      box, [this](QWidget*, bool hovered) { subPanelHovered(hovered); }, Qt::PointingHandCursor, this);
  _subRegion->setGeometry(panel.toRect());
  _subRegion->show();
  _subRegionIndex = index;
}

void DTMenuDialog::tapEntry(int index) {
  const DTMenuItem& item = _config.items()[static_cast<std::size_t>(index)];
  // Copied: the action may close the menu and with it this widget.
  const auto onItemTap = item.onItemTap;
  const bool willClose = item.willCloseDialog;
  const auto close = _close;
  if (onItemTap) onItemTap();
  if (willClose && close) close();
}

void DTMenuDialog::tapSubEntry(int index, int subIndex) {
  const DTMenuItem& item = _config.items()[static_cast<std::size_t>(index)];
  const auto onTap = (*item.subItems)[static_cast<std::size_t>(subIndex)].onTap;
  const auto close = _close;
  if (onTap) onTap();
  if (close) close();
}

void DTMenuDialog::paintEvent(QPaintEvent*) {
  const theme::CustomColor& colors = theme::AppTheme::of(this).color();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  auto panel = [&](const QRectF& r) {
    painting::paintBoxShadow(p, r, kPanelRadius, painting::panelShadow());
    p.setPen(Qt::NoPen);
    p.setBrush(colors.panelBackground);
    p.drawRoundedRect(r, kPanelRadius, kPanelRadius);
  };
  panel(mainPanelRect());
  if (!subPanelShown()) return;
  const DTMenuItem& item = _config.items()[static_cast<std::size_t>(_subRegionIndex)];
  const QRectF sub = subPanelRect(_subRegionIndex);
  panel(sub);
  if (item.columns() == 1) {
    p.setPen(QPen(colors.primaryDivider, 0));
    for (int j = 0; j < static_cast<int>(item.subItems->size()); ++j) {
      if (!(*item.subItems)[static_cast<std::size_t>(j)].dividerBottom) continue;
      const qreal y = subEntryRect(_subRegionIndex, j).bottom() + kDividerHeight / 2;
      p.drawLine(QPointF(sub.left() + kDividerIndent, y), QPointF(sub.right() - kDividerIndent, y));
    }
  } else {
    p.setPen(QPen(colors.primaryDivider, 0.5));
    const qreal x = sub.center().x();
    p.drawLine(QPointF(x, sub.top() + kPanelPadV), QPointF(x, sub.bottom() - kPanelPadV));
  }
}

}  // namespace qorvi::menu
