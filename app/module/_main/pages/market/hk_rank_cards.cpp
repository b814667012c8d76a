#include "app/module/_main/pages/market/hk_rank_cards.h"

#include "app/module/_main/pages/market/hk_rank_list_tab_model.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/market_rank_style.h"

namespace qorvi::module::main2::market {

namespace {

using l10n::L10n;
using l10n::Msg;

QString nameOr(std::optional<QString> name) { return name && !name->isEmpty() ? *name : QStringLiteral("--"); }

qreal rankWidth() { return theme::MarketRankStyle().rankColumnWidth; }

RankCell fixedCell(RankText text) {
  RankCell c;
  c.lines.push_back(std::move(text));
  c.width = rankWidth();
  return c;
}

RankCell fixedCell(RankCell c) {
  c.width = rankWidth();
  return c;
}

RankCell flexCell(RankText text) {
  RankCell c;
  c.lines.push_back(std::move(text));
  return c;
}

// The field a hot tab ranks by.
std::optional<double> rankedValue(const HotStock& row, HKRankListTabModel kind) {
  switch (kind) {
    case HKRankListTabModel::changeRate:
    case HKRankListTabModel::fallRate:
      return row.changeRate;
    case HKRankListTabModel::amount:
      return row.amount;
    case HKRankListTabModel::turnoverRate:
      return row.turnoverRate;
    case HKRankListTabModel::min5ChangeRate:
      return row.min5ChangeRate;
    case HKRankListTabModel::yearChangeRate:
      return row.yearChangeRate;
  }
  return row.changeRate;
}

}  // namespace

RankCell _getSortField(const QWidget* context, const HotStock& row, const QString& tabId) {
  const HKRankListTabModel kind = HKRankListTabModelExtend::fromValue(tabId);
  switch (kind) {
    case HKRankListTabModel::amount:
      return fixedCell(renderAmount(context, row.amount));
    case HKRankListTabModel::turnoverRate:
      return fixedCell(renderTurnoverRate(context, row.turnoverRate));
    default:
      return fixedCell(renderChangeRate(context, rankedValue(row, kind)));
  }
}

std::shared_ptr<const RankListSpec<HotStock>> hotRankSpec(const QString& tabId) {
  auto spec = std::make_shared<RankListSpec<HotStock>>();
  const HKRankListTabModel kind = HKRankListTabModelExtend::fromValue(tabId);
  spec->getSymbol = [](const HotStock& r) { return r.symbol; };
  spec->renderItem = [tabId](const QWidget* context, const HotStock& r) {
    QWidget* named = const_cast<QWidget*>(context);
    RankRowContent cells;
    cells.push_back(renderStockName(nameOr(HotStockExt::getDisplayName(r, named)), r.symbol));
    cells.push_back(flexCell(renderPrice(context, r.last, r.changeRate)));
    cells.push_back(_getSortField(context, r, tabId));
    return cells;
  };
  spec->mergeSnapshot = [](const quote::SnapshotModel& s, const HotStock& old) {
    HotStock next;
    next.time = old.time;
    next.symbol = s.symbol;
    next.name = s.name ? s.name : old.name;
    next.last = s.last ? s.last : old.last;
    next.changeRate = s.changeRate ? s.changeRate : old.changeRate;
    next.min5ChangeRate = s.min5ChangeRate ? s.min5ChangeRate : old.min5ChangeRate;
    next.yearChangeRate = s.yearChangeRate ? s.yearChangeRate : old.yearChangeRate;
    next.turnoverRate = s.turnoverRate ? s.turnoverRate : old.turnoverRate;
    next.amount = s.amount ? s.amount : old.amount;
    return next;
  };
  spec->compare = [kind](const HotStock& now, const HotStock& old) {
    return _compare(rankedValue(now, kind), rankedValue(old, kind));
  };
  return spec;
}

std::shared_ptr<const RankListSpec<HotStock>> mainBoardRankSpec() {
  auto spec = std::make_shared<RankListSpec<HotStock>>();
  spec->getSymbol = [](const HotStock& r) { return r.symbol; };
  spec->renderItem = [](const QWidget* context, const HotStock& r) {
    RankRowContent cells;
    cells.push_back(renderStockName(nameOr(HotStockExt::getDisplayName(r, const_cast<QWidget*>(context))), r.symbol));
    cells.push_back(flexCell(renderPrice(context, r.last, r.changeRate)));
    cells.push_back(fixedCell(renderChangeRate(context, r.changeRate)));
    return cells;
  };
  spec->mergeSnapshot = [](const quote::SnapshotModel& s, const HotStock& old) {
    HotStock next;
    next.time = old.time;
    next.symbol = old.symbol;
    next.name = old.name;
    next.last = s.last ? s.last : old.last;
    next.changeRate = s.changeRate ? s.changeRate : old.changeRate;
    return next;
  };
  spec->compare = [](const HotStock& now, const HotStock& old) { return _compare(now.changeRate, old.changeRate); };
  return spec;
}

std::shared_ptr<const RankListSpec<AhStock>> ahRankSpec() {
  auto spec = std::make_shared<RankListSpec<AhStock>>();
  spec->getSymbol = [](const AhStock& r) { return r.hkSymbol; };
  spec->getSymbols = [](const AhStock& r) { return QStringList{r.hkSymbol, r.cnSymbol}; };
  spec->renderItem = [](const QWidget* context, const AhStock& r) {
    RankRowContent cells;
    cells.push_back(renderStockName(nameOr(AhStockExt::getDisplayName(r, const_cast<QWidget*>(context))), r.hkSymbol));
    cells.push_back(renderPriceChangeRate(context, r.hkPrice, r.hkChangeRate));
    cells.push_back(fixedCell(renderPriceChangeRate(context, r.cnPrice, r.cnChangeRate)));
    cells.push_back(fixedCell(renderChangeRate(context, r.ahPremiumRate)));
    return cells;
  };
  spec->mergeSnapshot = [](const quote::SnapshotModel& s, const AhStock& old) {
    const bool hk = s.symbol.compare(old.hkSymbol, Qt::CaseInsensitive) == 0;
    const bool cn = !hk && s.symbol.compare(old.cnSymbol, Qt::CaseInsensitive) == 0;
    if (!hk && !cn) return old;
    AhStock next;
    next.hkSymbol = old.hkSymbol;
    next.hkName = old.hkName;
    next.cnSymbol = old.cnSymbol;
    next.ahPremiumRate = old.ahPremiumRate;
    next.hkPrice = hk && s.last ? s.last : old.hkPrice;
    next.hkChangeRate = hk && s.changeRate ? s.changeRate : old.hkChangeRate;
    next.cnPrice = cn && s.last ? s.last : old.cnPrice;
    next.cnChangeRate = cn && s.changeRate ? s.changeRate : old.cnChangeRate;
    return next;
  };
  spec->compare = [](const AhStock& now, const AhStock& old) { return _compare(now.hkChangeRate, old.hkChangeRate); };
  return spec;
}

std::shared_ptr<const RankListSpec<NewStock>> newStockRankSpec() {
  auto spec = std::make_shared<RankListSpec<NewStock>>();
  spec->getSymbol = [](const NewStock& r) { return r.symbol; };
  spec->renderItem = [](const QWidget* context, const NewStock& r) {
    RankRowContent cells;
    cells.push_back(renderStockName(nameOr(NewStockExt::getDisplayName(r, const_cast<QWidget*>(context))), r.symbol));
    cells.push_back(renderPriceChangeRate(context, r.price, r.changeRate));
    // The issue price is a fixed figure: neutral, never a rise or fall colour.
    // The ranking serves the change since listing in hundredths of a percent.
    const std::optional<double> sinceListing =
        r.totalChangeRate ? std::optional<double>(*r.totalChangeRate / 100.0) : std::nullopt;
    cells.push_back(fixedCell(renderPriceChangeRate(context, r.issuePrice, sinceListing,
                                                    theme::MarketRankStyle::of(context).valueText)));
    return cells;
  };
  spec->mergeSnapshot = [](const quote::SnapshotModel& s, const NewStock& old) {
    NewStock next;
    next.symbol = s.symbol;
    next.name = s.name ? s.name : old.name;
    next.price = s.last ? s.last : old.price;
    next.changeRate = s.changeRate ? s.changeRate : old.changeRate;
    next.issuePrice = old.issuePrice;
    next.totalChangeRate = old.totalChangeRate;
    next.time = old.time;
    next.listingDate = old.listingDate;
    return next;
  };
  spec->compare = [](const NewStock& now, const NewStock& old) { return _compare(now.changeRate, old.changeRate); };
  return spec;
}

std::vector<ListHeaderColumn> mainBoardColumns() {
  return {{L10n::text(Msg::marketTab_name_code)},
          {L10n::text(Msg::marketTab_sort_column1)},
          {L10n::text(Msg::marketTab_price_limit), rankWidth()}};
}

std::vector<ListHeaderColumn> ahColumns() {
  const QString shares = L10n::text(Msg::marketTab_shares);
  return {{L10n::text(Msg::marketTab_name_code)},
          {QStringLiteral("H") + shares},
          {QStringLiteral("A") + shares, rankWidth()},
          {L10n::text(Msg::marketTab_premium), rankWidth()}};
}

std::vector<ListHeaderColumn> newStockColumns() {
  return {{L10n::text(Msg::marketTab_name_code)},
          {L10n::text(Msg::marketTab_price_rise_and_fall)},
          {L10n::text(Msg::marketTab_price_ipd_and_quote), rankWidth(), 10}};
}

}  // namespace qorvi::module::main2::market
