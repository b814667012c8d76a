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
//                                   allotment notice page on Service::web
//
// An unknown code gets an empty object. IpoRoutes installs them.
#pragma once

namespace qorvi::sim {

class IpoBook;
class Simulator;

void installIpoMarketRoutes(Simulator& sim, const IpoBook& book);

}  // namespace qorvi::sim
