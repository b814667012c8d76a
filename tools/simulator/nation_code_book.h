// The broker's calling-code list as the simulator serves it, on any service:
//   /sys/getNationCode/v2   POST -> {"usualList": [{code, nation, pinyin}],
//                                    "nationCodeMap": {group: [...], ...}}
// By default about 250 regions from data/nation_codes.tsv: the four common
// ones, then groups "A" to "Z" (a common region is listed again in its group).
#pragma once

#include "json/json.h"
#include "simulator/http_reply.h"

#include <QHash>
#include <QString>

namespace qorvi::sim {

inline constexpr char kNationCodePath[] = "/sys/getNationCode/v2";

class NationCodeBook final {
public:
  NationCodeBook();

  // The answer's data, as served.
  [[nodiscard]] const Json& area() const { return _area; }
  void setArea(Json area) { _area = std::move(area); }
  // Every region of the built-in table, the common ones included.
  [[nodiscard]] int regionCount() const;

  [[nodiscard]] HttpReply nationCode(const RecordedRequest& request) const;
  void install(QHash<QString, HttpHandler>& handlers);

  // The built-in table (rows "group\tcode\tname\tpinyin").
  [[nodiscard]] static Json builtInArea();

private:
  Json _area;
};

}  // namespace qorvi::sim
