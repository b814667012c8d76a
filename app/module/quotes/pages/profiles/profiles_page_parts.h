// What the five profile detail pages share: their route arguments, the
// conversion of the records they are given into table rows, the value
// formats of their columns, and the rule for the links of the data sheet.
#pragma once

#include "app/module/quotes/widgets/profile_scaffold.h"
#include "json/json.h"

#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace qorvi::navigator {
class RouteArguments;
}

namespace qorvi::module::quotes::profiles_pages {

// Reloads the data at its source. An in-process callable: a route opened by
// a link cannot carry one.
using FetchData = ProfileScaffold::RefreshAction;

struct PageArguments {
  QString assetId;
  // A map for the data sheet, lists for the others.
  Json dataSource;
  // The holders page: the current holders.
  Json currentHolders;
  FetchData fetchData;
};

// "assetId", "dataSource" and "fetchData" are required; "currentHolders"
// with `withCurrentHolders`. The data may come as JSON or as Qt maps and lists.
[[nodiscard]] PageArguments pageArguments(const navigator::RouteArguments& arguments, bool withCurrentHolders = false);

// The records of a list as table rows (anything that is not an object is left out).
[[nodiscard]] std::vector<QVariantMap> tableRows(const Json& list);

using Formatter = std::function<QVariant(const QVariant& value, const QVariantMap& row, const QString& key)>;
// A number (or a text that reads as one) shortened to 万, 亿, 万亿 with two
// decimals; any other text as sent; null stays null.
[[nodiscard]] Formatter amountFormatter(bool keepTailZero);
// A number with two decimals, tail zeros kept.
[[nodiscard]] Formatter fixed2Formatter();
// A value already in percent: two decimals and "%".
[[nodiscard]] Formatter percentFormatter();

// Web addresses with a host over http or https, and mail addresses.
[[nodiscard]] bool isOpenableLink(const QUrl& url);
// Opens `url` with the system's handler when it is openable; otherwise, or
// when the system cannot, raises "无法加载链接：" + the link to the error guard.
void openLink(const QUrl& url);
// Tests replace the system's handler; an empty one restores it.
void setLinkOpenerForTesting(std::function<bool(const QUrl&)> opener);

}  // namespace qorvi::module::quotes::profiles_pages
