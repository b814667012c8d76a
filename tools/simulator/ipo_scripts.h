// Scripted answers of the IPO centre's requests, for tests in process and
// for the standalone simulator's options:
//   failIpoRankPage(sim, 3)           "/v3/rank/ipo" page 3 fails once (envelope "500")
//   failIpoTablePage(sim, "0", 2)     "/makeNew/getTableDataByStatus" status "0" page 2 fails once
//   delayIpoList(sim, 1500)           the next IPO list answers 1.5 s late
//   emptyIpoList(sim)                 the next IPO list has no offers
// `times` < 0 scripts every hit from now on.
#pragma once

#include <QString>

namespace qorvi::sim {

class Simulator;

void failIpoRankPage(Simulator& sim, int page, int times = 1);
void failIpoTablePage(Simulator& sim, const QString& status, int page, int times = 1);
void delayIpoList(Simulator& sim, int ms, int times = 1);
void emptyIpoList(Simulator& sim, int times = 1);

}  // namespace qorvi::sim
