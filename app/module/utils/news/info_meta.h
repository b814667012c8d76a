// The paging state of one news category: the items shown, where the next
// page continues, when the list last loaded and its load state. A new value
// is made for every change and never modified once published, so lists may
// keep one and compare it with the next.
//
// The 7×24 feed holds AllDaysItems (AllDaysMeta); every other feed InfoItems
// (InfoMeta).
#pragma once

#include "app/core/enums/list_load_state.h"
#include "app/module/utils/news/all_days_item.h"
#include "app/module/utils/news/info_item.h"
#include "json/json.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <string>
#include <vector>

namespace qorvi::module::news {

// "yyyy-MM-dd HH:mm:ss" and six fraction digits, local time: the stamp of
// the stored first pages.
[[nodiscard]] QString infoLastUpdateText(const QDateTime& local);
// nullopt when `text` is not of that form.
[[nodiscard]] std::optional<QDateTime> infoLastUpdateFromText(const QString& text);

template <class Item>
struct InfoMetaOf {
  std::vector<Item> dataList;  // in display order
  // Page-numbered feeds: the last page loaded; 7×24: the server's cursor.
  std::optional<qint64> cursor;
  std::optional<QDateTime> lastUpdate;  // local time of the last good load
  core::ListLoadState status = core::ListLoadState::idle;

  // The same list, cursor and time in another state.
  [[nodiscard]] InfoMetaOf withStatus(core::ListLoadState s) const {
    InfoMetaOf out = *this;
    out.status = s;
    return out;
  }

  // Keys "cursor", "dataList", "lastUpdate", "status".
  [[nodiscard]] Json toJson() const {
    Json list = Json::array();
    for (const Item& item : dataList) list.push_back(item.toJson());
    Json out = Json::object();
    out["cursor"] = cursor ? Json(*cursor) : Json();
    out["dataList"] = std::move(list);
    out["lastUpdate"] = lastUpdate ? json::str(infoLastUpdateText(*lastUpdate)) : Json();
    out["status"] = std::string(utils::enumName(status));
    return out;
  }

  friend bool operator==(const InfoMetaOf&, const InfoMetaOf&) = default;
};

using InfoMeta = InfoMetaOf<InfoItem>;
using AllDaysMeta = InfoMetaOf<AllDaysItem>;

}  // namespace qorvi::module::news
