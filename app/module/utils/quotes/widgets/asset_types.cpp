#include "app/module/utils/quotes/widgets/asset_types.h"

#include "app/module/utils/quotes/widgets/assets_type_popover.h"
#include "app/widgets/overlay/popover.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app_theme/app_theme.h"
#include "app_theme/asset_badge_style.h"
#include "app_theme/icon_glyph.h"

#include <QPainter>
#include <QPointer>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

using quote::AssetTargetType;
using quote::MarketType;
namespace CValue = quote::QuoteModelCValue;

const theme::AssetBadgeStyle& badges() { return theme::assetBadgeStyle(); }

QString joined(const QStringList& parts) { return parts.join(QStringLiteral(" | ")); }

std::optional<AssetKindItem> marketItem(const quote::QuoteModel& m, MarketType market, AssetTargetType type) {
  const l10n::L10n t{};
  const QString kind = quote::AssetTargetTypeConvert::displayName(type);
  const bool grouped = type == AssetTargetType::INDEX || type == AssetTargetType::plate || type == AssetTargetType::etf;
  switch (market) {
    case MarketType::us:
      return AssetKindItem{badges().marketBg, badge_glyph::usMarket,
                           joined({quote::USMarketCodeExtend::displayName(CValue::usMarket(m)), kind}),
                           QStringLiteral("assets/icons/us_stock_icon.svg")};
    case MarketType::sh:
    case MarketType::sz: {
      QStringList parts;
      if (grouped) {
        parts = {t.quotesAssetDetail_marketType_hs(), kind};
      } else {
        parts << quote::MarketTypeDisplay::name(market);
        const QString board = quote::HSBoardCodeConvert::displayName(CValue::hsBoard(m));
        if (!board.isEmpty()) parts << board;
        parts << kind;
      }
      return AssetKindItem{badges().marketBg, badge_glyph::hsMarket, joined(parts),
                           QStringLiteral("assets/icons/hs_stock_icon.svg")};
    }
    case MarketType::hk: {
      QStringList parts;
      if (grouped) {
        parts = {t.quotesAssetDetail_marketType_hk(), kind};
      } else {
        parts << quote::MarketTypeDisplay::name(market);
        const QString board = quote::HKMarketCodeDisplay::displayName(CValue::hkMarket(m));
        if (!board.isEmpty()) parts << board;
        parts << (type == AssetTargetType::warrant ? quote::WarrantSubTypeConvert::displayName(CValue::warrantType(m))
                                                   : kind);
      }
      return AssetKindItem{badges().marketBg, badge_glyph::hkMarket, joined(parts),
                           QStringLiteral("assets/icons/hk_stock_icon.svg")};
    }
    case MarketType::unknown: break;
  }
  return std::nullopt;
}

std::optional<AssetKindItem> levelItem(MarketType market) {
  const providers::PermissionManager& pm = providers::PermissionManager::shared();
  const std::optional<QString> description = pm.quoteDescription(market);
  if (!description) return std::nullopt;
  const bool level2 = pm.isLevel2(market);
  QString picture;
  if (pm.isBMP(market)) {
    picture = QStringLiteral("assets/icons/quote_bmp.svg");
  } else if (pm.isDelayQuote(market)) {
    picture = QStringLiteral("assets/images/quote_delay.svg");
  } else if (level2) {
    picture = QStringLiteral("assets/icons/quote_lv2_icon.svg");
  } else if (pm.isLevel1(market)) {
    picture = QStringLiteral("assets/icons/quote_lv1_icon.svg");
  } else {
    picture = QStringLiteral("assets/images/quote_delay.svg");
  }
  return AssetKindItem{(level2 ? badges().level2Bg : badges().levelBg),
                       level2 ? badge_glyph::level2 : badge_glyph::level, *description, picture};
}

bool marginKind(AssetTargetType type) {
  switch (type) {
    case AssetTargetType::stock:
    case AssetTargetType::warrant:
    case AssetTargetType::etf:
    case AssetTargetType::bond:
    case AssetTargetType::etn:
    case AssetTargetType::trust: return true;
    default: return false;
  }
}

}  // namespace

std::vector<AssetKindItem> assetKindItems(const quote::QuoteModel& m, MarketType market, AssetTargetType type,
                                          bool isShowLevelIcon) {
  std::vector<AssetKindItem> out;
  if (auto item = marketItem(m, market, type)) out.push_back(std::move(*item));
  if (isShowLevelIcon) {
    if (auto item = levelItem(market)) out.push_back(std::move(*item));
  }
  const l10n::L10n t{};
  if (m.marginRatio && std::isfinite(*m.marginRatio) && *m.marginRatio != 0 && marginKind(type)) {
    const QString ratio = QString::number(*m.marginRatio, 'f', 0) + QLatin1Char('%');
    out.push_back(AssetKindItem{badges().marginBg, badge_glyph::margin,
                                t.quotesAssetDetail_marketType_zcrz() + QStringLiteral(" | ") +
                                    t.quotesAssetDetail_marketType_diyalv() + ratio,
                                QStringLiteral("assets/icons/quote_zhichirongzi.svg")});
  }
  if (CValue::isConnectSh(m) || CValue::isConnectSz(m)) {
    const QString text = CValue::isConnectHk(m)   ? t.quotesAssetDetail_marketType_ganggutong()
                         : CValue::isConnectSh(m) ? t.quotesAssetDetail_marketType_hugangtong()
                                                  : t.quotesAssetDetail_marketType_shengangtong();
    out.push_back(AssetKindItem{badges().connectBg, badge_glyph::connect, text,
                                QStringLiteral("assets/icons/quote_hugangtongshengangtong.svg")});
  }
  return out;
}

AssetTypes::AssetTypes(QString symbol, MarketType market, QMargins padding, AssetTargetType targetType,
                       bool isShowLevelIcon, QWidget* parent)
    : QWidget(parent), _symbol(std::move(symbol)), _market(market), _padding(padding), _targetType(targetType),
      _isShowLevelIcon(isShowLevelIcon), _model(quote::CacheManager::shared().getQuoteModel(_symbol)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // The row is the popover's anchor; the popover lists the badges as they are when it opens.
  overlay::PopoverOptions options;
  options.barrierColor = Qt::transparent;
  options.shadows = {painting::BoxShadow{.color = badges().popoverShadow,
                                         .offset = QPointF(0, 6),
                                         .blurRadius = 16,
                                         .spreadRadius = 2}};
  options.radius = badges().popoverRadius;
  auto* look = new QWidget;
  QPointer<AssetTypes> self(this);
  _popover = new overlay::Popover(
      look,
      [self](QWidget* parent) -> QWidget* {
        if (!self) return nullptr;
        return new AssetsTypePopover(self->items(), [self] {
          if (self && self->_popover) self->_popover->close();
        }, parent);
      },
      std::move(options), this);
}

std::vector<AssetKindItem> AssetTypes::items() const {
  return assetKindItems(*_model, _market, _targetType, _isShowLevelIcon);
}

QSize AssetTypes::sizeHint() const {
  const int n = static_cast<int>(items().size());
  return QSize(_padding.left() + _padding.right() + n * (badges().badgeGap + badges().badgeSize),
               _padding.top() + _padding.bottom() + badges().badgeSize + 1);
}

void AssetTypes::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _popover->setGeometry(rect());
}

void AssetTypes::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  qreal x = _padding.left();
  for (const AssetKindItem& item : items()) {
    x += badges().badgeGap;
    paintAssetKindItem(p, QRectF(x, _padding.top() + 1, badges().badgeSize, badges().badgeSize), item);
    x += badges().badgeSize;
  }
}

}  // namespace qorvi::module::quotes
