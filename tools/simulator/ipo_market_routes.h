// The IPO data service of the IPO book's offers, on Service::quoteIpo under
// "/api" (the token signed over the path without it), in the quote envelope
// {"code": "200", "msg", "body"}:
//
//   /makeNew/getToBeListedList      the offers closed and not listed yet,
//                                   with their subscription multiple and, once
//                                   published, the one-lot success rate
//                                   (hundredths of a percent)
//   /makeNew/getTableDataByStatus   {"pageNum", "pageSize", "status"}: a page
//                                   of 45 listing applications ("1" through
//                                   the hearing, "0" in process; another
//                                   status: all)
//   /offeringDetails/getOfferingDetails    {"code", "name"}: the five parts
//   /offeringDetails/v1/getCompanyProfile  {"code", "name"}: the profile
//   /noticeDownload/getNoticePath   {"code", "name"}: {"downloadPath"}, the
//                                   prospectus, a small PDF on Service::web
//                                   (prospectusPath)
//
// Beyond the book's offers the service describes four more stocks around the
// book's anchor: 02590 (closed, published, listing the next day and in
// today's grey list, quoted there with five levels a side: greyBookQuote), 02595 (closed, its answer without "oneLotSuccRate"),
// 06681 (closed, no allotment date yet, no underwriter) and 06693 (quoted
// as to be listed). An unknown code gets an empty object. IpoRoutes installs
// them.
#pragma once

#include "json/json.h"

#include <QString>

namespace qorvi::sim {

class IpoBook;
class RouteSet;
class Simulator;

// The handlers point at `book`: they go with `routes`, which must not outlive it.
void installIpoMarketRoutes(RouteSet& routes, Simulator& sim, const IpoBook& book);
[[nodiscard]] QString prospectusPath(const QString& code);
// The grey-market quote of 02590 (key "2590") as the grey service sends it.
[[nodiscard]] Json greyBookQuote();

}  // namespace qorvi::sim
