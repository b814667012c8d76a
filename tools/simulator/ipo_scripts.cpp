#include "simulator/ipo_scripts.h"

#include "simulator/ipo_routes.h"
#include "simulator/market_tab_routes.h"
#include "simulator/simulator.h"

namespace qorvi::sim {

namespace {

const QString kRankPath = QStringLiteral("/v3/rank/ipo");
const QString kTablePath = QStringLiteral("/api/makeNew/getTableDataByStatus");

int pageOf(const RecordedRequest& r) { return market_tab::intAt(r.json().value_or(Json::object()), "pageNum", 1); }

}  // namespace

void failIpoRankPage(Simulator& sim, int page, int times) {
  ScriptedReply s;
  s.match = [page](const RecordedRequest& r) { return pageOf(r) == page; };
  s.reply = HttpReply::quote(nullptr, QStringLiteral("500"), QStringLiteral("rank service busy"));
  s.times = times;
  sim.script(kRankPath, std::move(s));
}

void failIpoTablePage(Simulator& sim, const QString& status, int page, int times) {
  ScriptedReply s;
  s.match = [status, page](const RecordedRequest& r) {
    return pageOf(r) == page && market_tab::textAt(r.json().value_or(Json::object()), "status") == status;
  };
  s.reply = HttpReply::quote(nullptr, QStringLiteral("500"), QStringLiteral("table service busy"));
  s.times = times;
  sim.script(kTablePath, std::move(s));
}

void delayIpoList(Simulator& sim, int ms, int times) {
  ScriptedReply s;
  s.delayMs = ms;
  s.times = times;
  sim.script(QLatin1String(kIpoListPath), std::move(s));
}

void emptyIpoList(Simulator& sim, int times) {
  ScriptedReply s;
  s.reply = HttpReply::success(Json{{"output", Json::array()}});
  s.times = times;
  sim.script(QLatin1String(kIpoListPath), std::move(s));
}

}  // namespace qorvi::sim
