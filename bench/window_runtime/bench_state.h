// The state both sides of the window-runtime benchmark mirror: a version and
// a quote table of about 200 KB as JSON.
#pragma once

#include "app/core/window/shareable_change_notifier.h"

namespace qorvi::window::bench {

inline constexpr const char* kMirrorKind = "bench_mirror";
inline constexpr const char* kBenchGroup = "bench";

class BenchState final : public ShareableChangeNotifier {
  Q_OBJECT

public:
  [[nodiscard]] QString handle() const override { return QStringLiteral("bench_state"); }
  [[nodiscard]] Json sharedData() const override {
    Json out = Json::object();
    out["version"] = version;
    out["rows"] = rows;
    return out;
  }
  void onDataShared(const Json& data) override {
    version = data.value("version", qint64(0));
    rows = data.value("rows", Json::array());
  }

  // A watchlist-like table whose JSON text is about `bytes` long.
  static Json table(std::size_t bytes) {
    Json rows = Json::array();
    std::size_t size = 2;
    for (int i = 0; size < bytes; ++i) {
      Json row{{"symbol", QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')).toStdString()},
               {"name", "騰訊控股有限公司"},
               {"price", 321.4 + i},
               {"change", -0.0125},
               {"volume", 12345678 + i},
               {"turnover", "3.97B"},
               {"open", true}};
      size += row.dump().size() + 1;
      rows.push_back(std::move(row));
    }
    return rows;
  }

  qint64 version = 0;
  Json rows = Json::array();
};

}  // namespace qorvi::window::bench
