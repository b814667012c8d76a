#include "app/module/watchlist/pages/stock_manage/stock_manage_tile.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/module/watchlist/pages/stock_manage/manage_action_button.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/svg_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace qorvi::module::watchlist {

namespace {

constexpr qreal kLeft = 11;
constexpr qreal kCodeGap = 24;
constexpr qreal kNameGap = 16;
constexpr qreal kIcon = 14;

// Right to left: drag handle, delete, move to top.
QRectF iconBox(qreal width, int fromRight) {
  return {width - StockManageTile::kIconBox * (fromRight + 1), 0, StockManageTile::kIconBox, StockManageTile::kIconBox};
}

void paintTopIcon(QPainter& p, const QRectF& box, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(color, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const qreal l = box.left() + 2, r = box.right() - 2, t = box.top() + 2;
  const QPointF c(box.center().x(), t + 3);
  QPainterPath arrow(QPointF(l, t));
  arrow.lineTo(r, t);
  arrow.moveTo(l + 2, c.y() + 4);
  arrow.lineTo(c);
  arrow.lineTo(r - 2, c.y() + 4);
  arrow.moveTo(c);
  arrow.lineTo(c.x(), box.bottom() - 1);
  p.setBrush(Qt::NoBrush);
  p.drawPath(arrow);
  p.restore();
}

}  // namespace

bool StockManageTile::isDeListed(const AssetModel& asset) {
  return asset.quoteModel && WatchlistUtils::isSymbolDeListed(asset.quoteModel->symbol);
}

QString StockManageTile::codeText(const AssetModel& asset) {
  if (asset.quoteModel) return quote::QuoteModelCValue::assetCode(*asset.quoteModel);
  return asset.fundModel ? asset.fundModel->isin : QString();
}

QString StockManageTile::nameText(const AssetModel& asset) {
  if (asset.quoteModel) return quote::QuoteModelCValue::displayName(*asset.quoteModel);
  return asset.fundModel ? asset.fundModel->displayName() : QString();
}

QString StockManageTile::marketText(const AssetModel& asset) {
  if (asset.fundModel && !asset.quoteModel) return asset.fundModel->currency.toUpper();
  if (!asset.quoteModel) return {};
  const l10n::L10n t{};
  switch (core::SymbolUtils::market(asset.quoteModel->symbol)) {
    case core::MarketType::hk:
      return t.quotesAssetDetail_marketType_hk();
    case core::MarketType::us:
      return t.quotesAssetDetail_marketType_us();
    case core::MarketType::sh:
    case core::MarketType::sz:
      return t.quotesAssetDetail_marketType_hs();
    default:
      return {};
  }
}

QRectF StockManageTile::codeBox() { return {kLeft + kCheckSide + kLeft, 0, kCodeWidth, kHeight}; }

QRectF StockManageTile::nameBox(bool deListed) {
  const qreal left = deListed ? kLeft + kCheckSide + kLeft : codeBox().right() + kCodeGap;
  return {left, 0, kNameWidth, kHeight};
}

StockManageTile::Part StockManageTile::partAt(QPointF local, qreal width, bool offerTop, bool offerDelete) {
  if (iconBox(width, 0).contains(local)) return Part::drag;
  if (offerDelete && iconBox(width, 1).contains(local)) return Part::remove;
  if (offerTop && iconBox(width, offerDelete ? 2 : 1).contains(local)) return Part::moveTop;
  return Part::row;
}

void StockManageTile::paint(QPainter& p, const QRectF& rect, const Data& d, const QWidget* context) {
  const theme::AppTheme& theme = theme::AppTheme::of(context);
  const auto& c = theme.color();
  QColor background = d.index % 2 == 1 ? c.extra20 : c.background;
  if (d.hovered) background = c.hoverBackground;
  if (d.ticked) background = c.tintBackground;
  p.fillRect(rect, background);
  p.fillRect(QRectF(rect.left(), rect.bottom() - 1, rect.width(), 1), c.primaryDivider);
  if (!d.asset) return;
  p.save();
  p.translate(rect.topLeft());
  paintManageCheckBox(p, QRectF(kLeft, (kHeight - kCheckSide) / 2.0, kCheckSide, kCheckSide), d.ticked, context);
  QFont f = context->font();
  f.setPixelSize(12);
  const bool deListed = isDeListed(*d.asset);
  if (!deListed) {
    QFont bold = f;
    bold.setWeight(QFont::Medium);
    p.setFont(bold);
    p.setPen(c.primaryText);
    const QRectF box = codeBox();
    p.drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(codeText(*d.asset), Qt::ElideRight, int(box.width())));
  }
  p.setFont(f);
  p.setPen(c.primaryText);
  const QRectF name = nameBox(deListed);
  p.drawText(name, Qt::AlignVCenter | Qt::AlignLeft,
             p.fontMetrics().elidedText(nameText(*d.asset), Qt::ElideRight, int(name.width())));
  const QRectF market(name.right() + kNameGap, 0, kMarketWidth, kHeight);
  p.drawText(market, Qt::AlignVCenter | Qt::AlignLeft,
             p.fontMetrics().elidedText(marketText(*d.asset), Qt::ElideRight, int(market.width())));
  if (d.hovered) {
    const QColor icon = c.secondaryText;
    const auto centred = [](const QRectF& box) {
      return QRectF(box.center().x() - kIcon / 2, box.center().y() - kIcon / 2, kIcon, kIcon);
    };
    const qreal w = rect.width();
    theme::paintTintedSvg(p, centred(iconBox(w, 0)), theme.svg(QStringLiteral("assets/icons/drag_item.svg")), icon);
    int next = 1;
    if (d.offerDelete) {
      theme::paintTintedSvg(p, centred(iconBox(w, next++)),
                            theme.svg(QStringLiteral("assets/icons/custom_icon_delete.svg")), icon);
    }
    if (d.offerTop) paintTopIcon(p, centred(iconBox(w, next)), icon);
  }
  p.restore();
}

}  // namespace qorvi::module::watchlist
