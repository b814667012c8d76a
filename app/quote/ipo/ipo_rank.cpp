#include "app/quote/ipo/ipo_rank.h"

#include "app/quote/ipo/record_fields.h"

namespace qorvi::quote::ipo {

namespace {

const auto& rankItemFields() {
  static const std::array table{
      QORVI_IPO_FIELD(IpoRankItem, amount),
      QORVI_IPO_FIELD(IpoRankItem, changeRate),
      QORVI_IPO_FIELD(IpoRankItem, continuousRiseDays),
      QORVI_IPO_FIELD(IpoRankItem, firstDayChangeRate),
      QORVI_IPO_FIELD(IpoRankItem, issuePrice),
      QORVI_IPO_FIELD(IpoRankItem, listingDate),
      QORVI_IPO_FIELD(IpoRankItem, name),
      QORVI_IPO_FIELD(IpoRankItem, price),
      QORVI_IPO_FIELD(IpoRankItem, symbol),
      QORVI_IPO_FIELD(IpoRankItem, time),
      QORVI_IPO_FIELD(IpoRankItem, totalChangeRate),
      QORVI_IPO_FIELD(IpoRankItem, volume),
      QORVI_IPO_FIELD(IpoRankItem, yearChangeRate),
      QORVI_IPO_FIELD(IpoRankItem, htOneLotProfitFD),
      QORVI_IPO_FIELD(IpoRankItem, oneLotSuccRate),
  };
  return table;
}

const auto& rankListFields() {
  static const std::array table{
      QORVI_IPO_FIELD(IpoRankList, endRow),
      QORVI_IPO_FIELD(IpoRankList, hasNextPage),
      QORVI_IPO_FIELD(IpoRankList, hasPreviousPage),
      QORVI_IPO_FIELD(IpoRankList, isFirstPage),
      QORVI_IPO_FIELD(IpoRankList, isLastPage),
      QORVI_IPO_FIELD(IpoRankList, list),
      QORVI_IPO_FIELD(IpoRankList, navigateFirstPage),
      QORVI_IPO_FIELD(IpoRankList, navigateLastPage),
      QORVI_IPO_FIELD(IpoRankList, navigatePages),
      QORVI_IPO_FIELD(IpoRankList, nextPage),
      QORVI_IPO_FIELD(IpoRankList, pageNum),
      QORVI_IPO_FIELD(IpoRankList, pageSize),
      QORVI_IPO_FIELD(IpoRankList, pages),
      QORVI_IPO_FIELD(IpoRankList, prePage),
      QORVI_IPO_FIELD(IpoRankList, size),
      QORVI_IPO_FIELD(IpoRankList, startRow),
      QORVI_IPO_FIELD(IpoRankList, total),
  };
  return table;
}

const auto& tableItemFields() {
  static const std::array table{
      QORVI_IPO_FIELD(TableItem, companyName),
      QORVI_IPO_FIELD(TableItem, status),
      QORVI_IPO_FIELD(TableItem, applyDate),
      QORVI_IPO_FIELD(TableItem, boardName),
  };
  return table;
}

const auto& tableListFields() {
  static const std::array table{
      QORVI_IPO_FIELD(TableList, total),
      QORVI_IPO_FIELD(TableList, list),
      QORVI_IPO_FIELD(TableList, pageNum),
      QORVI_IPO_FIELD(TableList, pageSize),
      QORVI_IPO_FIELD(TableList, size),
      QORVI_IPO_FIELD(TableList, startRow),
      QORVI_IPO_FIELD(TableList, endRow),
      QORVI_IPO_FIELD(TableList, pages),
      QORVI_IPO_FIELD(TableList, prePage),
      QORVI_IPO_FIELD(TableList, nextPage),
      QORVI_IPO_FIELD(TableList, isFirstPage),
      QORVI_IPO_FIELD(TableList, isLastPage),
      QORVI_IPO_FIELD(TableList, hasPreviousPage),
      QORVI_IPO_FIELD(TableList, hasNextPage),
      QORVI_IPO_FIELD(TableList, navigatePages),
      QORVI_IPO_FIELD(TableList, navigateFirstPage),
      QORVI_IPO_FIELD(TableList, navigateLastPage),
  };
  return table;
}

}  // namespace

IpoRankItem IpoRankItem::fromJson(const Json& json) { return fields::readAll(json, rankItemFields()); }
Json IpoRankItem::toJson() const { return fields::writeAll(*this, rankItemFields()); }

IpoRankItem IpoRankItem::update(const SnapshotModel& snapshot) const {
  IpoRankItem next = *this;
  if (snapshot.last) next.price = *snapshot.last;
  next.change = snapshot.change;
  return next;
}

std::optional<IpoRankAttribute> IpoRankItemExtension::attribute(const IpoRankItem& row, const QString& key) {
  const auto number = [](std::optional<double> v) -> std::optional<IpoRankAttribute> {
    if (!v) return std::nullopt;
    return IpoRankAttribute(*v);
  };
  if (key == u"price") return number(row.price);
  if (key == u"firstDayChangeRate") return number(row.firstDayChangeRate);
  if (key == u"issuePrice") return number(row.issuePrice);
  if (key == u"htOneLotProfitFD") return number(row.htOneLotProfitFD);
  if (key == u"oneLotSuccRate") return number(row.oneLotSuccRate);
  if (key == u"continuousRiseDays") return number(static_cast<double>(row.continuousRiseDays));
  if (key == u"listingDate") return IpoRankAttribute(row.listingDate);
  if (key == u"totalChangeRate") return number(row.totalChangeRate);
  return std::nullopt;
}

IpoRankList IpoRankList::fromJson(const Json& json) { return fields::readAll(json, rankListFields()); }
Json IpoRankList::toJson() const { return fields::writeAll(*this, rankListFields()); }

TableItem TableItem::fromJson(const Json& json) { return fields::readAll(json, tableItemFields()); }
Json TableItem::toJson() const { return fields::writeAll(*this, tableItemFields()); }

TableList TableList::fromJson(const Json& json) { return fields::readAll(json, tableListFields()); }
Json TableList::toJson() const { return fields::writeAll(*this, tableListFields()); }

}  // namespace qorvi::quote::ipo
