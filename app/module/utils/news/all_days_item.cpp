#include "app/module/utils/news/all_days_item.h"

namespace qorvi::module::news {

Json AllDaysItem::toJson() const {
  Json out = Json::object();
  out["type"] = type;
  out["id"] = json::str(id);
  out["pubTime"] = pubTime;
  out["content"] = json::str(content);
  return out;
}

}  // namespace qorvi::module::news
