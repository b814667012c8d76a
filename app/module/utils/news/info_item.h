// One news article or announcement of a feed, as the lists show it.
#pragma once

#include "json/json.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace qorvi::module::news {

struct InfoItem {
  int type = 0;
  QString id;  // also the key of the news page's selection
  QString title;
  QString content;  // summary; may be empty
  QString source;
  QString market;
  QString imageUrl;  // empty when there is no thumbnail
  QStringList assetIdList;  // security codes with market suffix
  qint64 pubTime = 0;  // ms since the epoch

  // Keys "type", "id", "title", "content", "source", "market", "imageUrl",
  // "assetIdList", "pubTime", in this order.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const InfoItem&, const InfoItem&) = default;
};

}  // namespace qorvi::module::news
