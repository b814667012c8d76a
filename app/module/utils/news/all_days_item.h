// One 7×24 flash news: a short HTML text with its time.
#pragma once

#include "json/json.h"

#include <QString>
#include <QtGlobal>

namespace qorvi::module::news {

struct AllDaysItem {
  int type = 0;
  QString id;
  qint64 pubTime = 0;  // ms since the epoch
  QString content;  // HTML from the server

  // Keys "type", "id", "pubTime", "content".
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const AllDaysItem&, const AllDaysItem&) = default;
};

}  // namespace qorvi::module::news
