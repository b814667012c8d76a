#include "app/module/quotes/pages/asset_detail/asset_detail_page_parts.h"

#include "app/module/quotes/pages/asset_detail/dynamic_tab_asset_detail.h"
#include "app/widgets/sliver/sliver_sections.h"
#include "app_theme/app_theme.h"
#include "app_theme/fonts.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qorvi::module::quotes::AssetDetailPageParts {

namespace {

// A line of the divider colour, `indent` px in from the left.
class Divider final : public QWidget {
public:
  Divider(qreal thickness, int indent) : _thickness(thickness), _indent(indent) {
    setFixedHeight(std::max(1, int(std::ceil(thickness))));
    theme::AppTheme::repaintOnChange(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRectF(_indent, 0, width() - _indent, _thickness), theme::AppTheme::of(this).color().primaryDivider);
  }

private:
  qreal _thickness;
  int _indent;
};

// "下单交易" on the left, the collapse chevron on the right; painted, the
// chevron's box takes the click.
class TitleBar final : public QWidget {
public:
  static constexpr int kButton = 24;
  static constexpr int kPadding = 12;

  explicit TitleBar(std::function<void()> onCollapse, QWidget* parent)
      : QWidget(parent), _onCollapse(std::move(onCollapse)) {
    setObjectName(QStringLiteral("asset_detail_title_bar"));
    setFixedHeight(kTitleBarHeight);
    setMouseTracking(true);
    theme::AppTheme::repaintOnChange(this);
  }

  [[nodiscard]] QRect buttonRect() const {
    return QRect(width() - kPadding - kButton, (height() - kButton) / 2, kButton, kButton);
  }
  [[nodiscard]] static QString title() { return QStringLiteral("下单交易"); }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::AppTheme& theme = theme::AppTheme::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), theme.color().contentBackground);
    p.fillRect(QRectF(0, height() - 0.5, width(), 0.5), theme.color().primaryDivider);
    p.setFont(theme::pcThemedFont(theme::TextStyle{.pixelSize = 14, .weight = 500}).font(font()));
    p.setPen(theme.color().primaryText);
    p.drawText(QRect(kPadding, 0, width() - 2 * kPadding - kButton, height()), Qt::AlignLeft | Qt::AlignVCenter,
               title());
    const QRectF box = buttonRect();
    if (_hover) {
      p.setPen(Qt::NoPen);
      p.setBrush(theme.color().hoverBackground);
      p.drawRoundedRect(box, 4, 4);
    }
    QPainterPath chevron;
    const QPointF c = box.center();
    chevron.moveTo(c.x() - 5, c.y() - 2.5);
    chevron.lineTo(c.x(), c.y() + 2.5);
    chevron.lineTo(c.x() + 5, c.y() - 2.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(theme.color().secondaryText, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(chevron);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const bool hover = buttonRect().contains(event->position().toPoint());
    if (hover != _hover) {
      _hover = hover;
      setCursor(hover ? Qt::PointingHandCursor : Qt::ArrowCursor);
      update();
    }
  }
  void leaveEvent(QEvent*) override {
    _hover = false;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && buttonRect().contains(event->position().toPoint()) && _onCollapse) {
      _onCollapse();
    }
  }

private:
  std::function<void()> _onCollapse;
  bool _hover = false;
};

void clearBox(QWidget* box) {
  QLayout* layout = box->layout();
  if (!layout) return;
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

QVBoxLayout* columnOf(QWidget* box) {
  if (auto* column = qobject_cast<QVBoxLayout*>(box->layout())) return column;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

}  // namespace

QWidget* divider(qreal thickness, int indent) { return new Divider(thickness, indent); }

QWidget* header(const QString& symbol, const quote::QuoteModelPtr& model, std::function<void()> onRefresh) {
  (void)symbol;
  (void)model;
  (void)onRefresh;
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("asset_detail_header"));
  return box;
}

QWidget* tabBarBox() {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("asset_detail_tab_bar_box"));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  return box;
}

void setTabs(QWidget* box, ui::TabController* controller, const std::vector<AssetDetailTab>& tabs,
             const TabConfigs& configs) {
  (void)controller;
  (void)tabs;
  (void)configs;
  if (!box) return;
}

ui::SliverSection* handicap(const QString& symbol, core::AssetTargetType targetType, core::MarketType market,
                            base::LoadableKey& key, QWidget* page) {
  (void)symbol;
  (void)targetType;
  (void)market;
  (void)key;
  (void)page;
  return new ui::SliverBox(new QWidget);
}

ui::SliverSection* constituentStocks(const QString& symbol, base::LoadableKey& key, QWidget* page) {
  (void)symbol;
  (void)key;
  (void)page;
  return new ui::SliverBox(new QWidget);
}

ui::SliverSection* analysis(const QString& symbol, base::LoadableKey& key, QWidget* page) {
  (void)symbol;
  (void)key;
  (void)page;
  return new ui::SliverBox(new QWidget);
}

QWidget* industry(const QString& symbol, base::LoadableKey& key, DynamicTabAssetDetail& page) {
  (void)symbol;
  (void)key;
  (void)page;
  return nullptr;
}

void rebuildInline(QWidget* box, const QString& symbol, const InlineChoice& choice, const quote::QuoteModelPtr& model,
                   base::LoadableKey& usPreMarketKey, base::LoadableKey& ownerKey) {
  (void)symbol;
  (void)model;
  (void)usPreMarketKey;
  (void)ownerKey;
  (void)choice;
  clearBox(box);
  QVBoxLayout* column = columnOf(box);
  std::vector<QWidget*> panels;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (i > 0) column->addWidget(divider(0.5, kInlineIndent));
    column->addWidget(panels[i]);
  }
  if (!panels.empty()) column->addWidget(divider(1));
  box->updateGeometry();
}

QWidget* titleBar(std::function<void()> onCollapse, QWidget* parent) { return new TitleBar(std::move(onCollapse), parent); }

QWidget* bottomBar(DynamicTabAssetDetail& page, QWidget* parent) {
  (void)page;
  (void)parent;
  return nullptr;
}

void updateBottomBar(QWidget* bar, DynamicTabAssetDetail& page) {
  (void)bar;
  (void)page;
}

}  // namespace qorvi::module::quotes::AssetDetailPageParts
