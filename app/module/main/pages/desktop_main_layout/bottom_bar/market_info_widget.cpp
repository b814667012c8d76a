#include "app/module/main/pages/desktop_main_layout/bottom_bar/market_info_widget.h"

#include "app/module/main/pages/desktop_main_layout/bottom_bar/mouse_region_market_info.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app/widgets/menu/menu_dialog_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/bottom_bar_style.h"
#include "app_theme/svg_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace qorvi::module::main {

namespace {

MarketInfoWidget::QuoteStripFactory& quoteStrips() {
  static MarketInfoWidget::QuoteStripFactory factory;
  return factory;
}

// The market button's look: flag, name, and the arrow turned upwards.
class MarketButton final : public QWidget {
public:
  MarketButton(const AreaInfo& info, QWidget* parent = nullptr) : QWidget(parent), _info(info) {
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(int(theme::bottomBarMarketRowStyle().textSize));
    setFont(f);
    const theme::BottomBarMarketRowStyle& s = theme::bottomBarMarketRowStyle();
    setFixedSize(int(s.flag + s.gap + fontMetrics().horizontalAdvance(_info.marketName(this)) + s.gap + s.arrow + 1),
                 32);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::BottomBarMarketRowStyle& s = theme::bottomBarMarketRowStyle();
    const theme::CustomColor& palette = theme::AppTheme::of(this).color();
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap flag(theme::assetFile(_info.flag));
    if (!flag.isNull()) p.drawPixmap(QRect(0, (height() - s.flag) / 2, s.flag, s.flag), flag);
    const QString name = _info.marketName(this);
    const int nameLeft = s.flag + s.gap;
    p.setPen(palette.primaryText);
    p.drawText(QRect(nameLeft, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, name);
    const qreal arrowLeft = nameLeft + fontMetrics().horizontalAdvance(name) + s.gap;
    const QRectF box(arrowLeft, (height() - s.arrow) / 2, s.arrow, s.arrow);
    p.translate(box.center());
    p.rotate(180);
    p.translate(-box.center());
    ui::paintRedirodoroGlyph(p, box, ui::redirodoro::arrowDown, s.arrow, palette.secondaryText);
  }

private:
  const AreaInfo& _info;
};

}  // namespace

const AreaInfo& AreaInfo::of(MarketArea area) {
  using core::AssetTargetType;
  static const AreaInfo infos[] = {
      {MarketArea::cn, QStringLiteral("assets/icons/flag_cn.png"),
       {QStringLiteral("000001.sh"), QStringLiteral("399001.sz"), QStringLiteral("399006.sz")}, AssetTargetType::INDEX},
      {MarketArea::hk, QStringLiteral("assets/icons/flag_hk.png"),
       {QStringLiteral("HSI.HK"), QStringLiteral("HSCEI.HK"), QStringLiteral("HSTECH.HK")}, AssetTargetType::INDEX},
      {MarketArea::us, QStringLiteral("assets/icons/flag_us.png"),
       {QStringLiteral("DIA.us"), QStringLiteral("QQQ.us"), QStringLiteral("SPY.us")}, AssetTargetType::etf},
  };
  return infos[int(area)];
}

QString AreaInfo::marketName(const QWidget* context) const {
  const l10n::L10n l10n = l10n::L10n::of(context);
  switch (area) {
    case MarketArea::hk: return l10n.bottom_bar_hk();
    case MarketArea::us: return l10n.bottom_bar_us();
    default: return l10n.bottom_bar_cn();
  }
}

void MarketInfoWidget::registerQuoteStrip(QuoteStripFactory factory) { quoteStrips() = std::move(factory); }

QWidget* MarketInfoWidget::makeQuoteStrip(const QString& symbol, core::AssetTargetType type) {
  QWidget* strip = quoteStrips() ? quoteStrips()(symbol, type) : nullptr;
  if (!strip) strip = new QLabel(symbol);
  strip->setObjectName(QStringLiteral("quoteStrip_") + symbol);
  return strip;
}

MarketInfoWidget::MarketInfoWidget(MarketArea area, BottomBarViewModel& viewModel, QWidget* parent)
    : QWidget(parent), _area(area), _viewModel(viewModel) {
  const AreaInfo& info = AreaInfo::of(area);
  const theme::BottomBarMarketRowStyle& s = theme::bottomBarMarketRowStyle();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  _menu = new menu::MenuDialogContainer(new MarketButton(info), {}, {});
  row->addWidget(_menu);
  row->addSpacing(s.beforeSecurities);
  for (int i = 0; i < info.symbols.size(); ++i) {
    if (i > 0) row->addSpacing(s.securitiesGap);
    QWidget* strip = makeQuoteStrip(info.symbols[i], info.targetType);
    row->addWidget(new MouseRegionMarketInfo(info.symbols[i], info.targetType, strip, viewModel));
  }
  row->addStretch(1);
  refreshMenu();
  viewModel.listen(this, [this] { refreshMenu(); });
}

void MarketInfoWidget::refreshMenu() {
  std::vector<menu::DTMenuItem> items;
  for (MarketArea a : {MarketArea::cn, MarketArea::hk, MarketArea::us}) {
    menu::DTMenuItem item;
    item.title = AreaInfo::of(a).marketName(this);
    item.iconConfig = menu::MenuIconConfig{AreaInfo::of(a).flag, theme::bottomBarMarketRowStyle().menuFlag};
    item.isSelect = !_viewModel.autoScroll() && _viewModel.area() == a;
    item.willCloseDialog = true;
    item.onItemTap = [this, a] { _viewModel.onTapArea(a); };
    items.push_back(std::move(item));
  }
  menu::DTMenuItem automatic;
  automatic.title = l10n::L10n::of(this).bottom_bar_smart();
  automatic.isSelect = _viewModel.autoScroll();
  automatic.willCloseDialog = true;
  automatic.onItemTap = [this] { _viewModel.onTapArea(std::nullopt); };
  items.push_back(std::move(automatic));
  _menu->setItems(std::move(items));
}

}  // namespace qorvi::module::main
