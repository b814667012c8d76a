#include "app/module/utils/news/info_item.h"

namespace qorvi::module::news {

Json InfoItem::toJson() const {
  Json ids = Json::array();
  for (const QString& id : assetIdList) ids.push_back(json::str(id));
  Json out = Json::object();
  out["type"] = type;
  out["id"] = json::str(id);
  out["title"] = json::str(title);
  out["content"] = json::str(content);
  out["source"] = json::str(source);
  out["market"] = json::str(market);
  out["imageUrl"] = json::str(imageUrl);
  out["assetIdList"] = std::move(ids);
  out["pubTime"] = pubTime;
  return out;
}

}  // namespace qorvi::module::news
