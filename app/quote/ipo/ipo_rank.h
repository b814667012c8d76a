// The IPO centre's paged lists: the newly-listed ranking (IpoRankList of
// IpoRankItem) and the listing applications (TableList of TableItem). Both
// pages carry the same seventeen keys; only their written order differs.
#pragma once

#include "app/quote/models/snapshot_model.h"
#include "json/json.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace qorvi::quote::ipo {

// The paging figures of one page (everything but its rows).
struct PageFields {
  std::int64_t total = 0;
  std::int64_t pageNum = 0;
  std::int64_t pageSize = 0;
  std::int64_t size = 0;
  std::int64_t startRow = 0;
  std::int64_t endRow = 0;
  std::int64_t pages = 0;
  std::int64_t prePage = 0;
  std::int64_t nextPage = 0;
  bool isFirstPage = false;
  bool isLastPage = false;
  bool hasPreviousPage = false;
  bool hasNextPage = false;
  std::int64_t navigatePages = 0;
  std::int64_t navigateFirstPage = 0;
  std::int64_t navigateLastPage = 0;

  friend bool operator==(const PageFields&, const PageFields&) = default;
};

// One row of the newly-listed ranking. firstDayChangeRate is in percent;
// totalChangeRate and oneLotSuccRate in hundredths of a percent.
struct IpoRankItem {
  double amount = 0;
  double changeRate = 0;
  std::int64_t continuousRiseDays = 0;
  double firstDayChangeRate = 0;
  double issuePrice = 0;
  QString listingDate;
  QString name;
  double price = 0;
  QString symbol;
  QString time;
  double totalChangeRate = 0;
  double volume = 0;
  double yearChangeRate = 0;
  std::optional<double> htOneLotProfitFD;
  std::optional<double> oneLotSuccRate;
  // The price change of the last snapshot; not part of the JSON (0 after reading).
  std::optional<double> change = 0.0;

  [[nodiscard]] static IpoRankItem fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  // A copy with the snapshot's last price (kept when it has none) and its
  // change (none when it has none); nothing else is taken.
  [[nodiscard]] IpoRankItem update(const SnapshotModel& snapshot) const;

  friend bool operator==(const IpoRankItem&, const IpoRankItem&) = default;
};

// A sort column's value: a number, or the listing date's text.
using IpoRankAttribute = std::variant<double, QString>;

struct IpoRankItemExtension {
  // "price", "firstDayChangeRate", "issuePrice", "htOneLotProfitFD",
  // "oneLotSuccRate", "continuousRiseDays", "listingDate", "totalChangeRate":
  // the row's field (none when it is none); any other key none.
  [[nodiscard]] static std::optional<IpoRankAttribute> attribute(const IpoRankItem& row, const QString& key);
};

struct IpoRankList : PageFields {
  std::vector<IpoRankItem> list;

  [[nodiscard]] static IpoRankList fromJson(const Json& json);
  // The seventeen keys in alphabetical order (endRow first, total last).
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const IpoRankList&, const IpoRankList&) = default;
};

// One listing application; status "1" has passed the hearing.
struct TableItem {
  QString companyName;
  QString status;
  QString applyDate;
  QString boardName;

  [[nodiscard]] static TableItem fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const TableItem&, const TableItem&) = default;
};

struct TableList : PageFields {
  std::vector<TableItem> list;

  [[nodiscard]] static TableList fromJson(const Json& json);
  // total, list, pageNum, … navigateLastPage.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const TableList&, const TableList&) = default;
};

}  // namespace qorvi::quote::ipo
