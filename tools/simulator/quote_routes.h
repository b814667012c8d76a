// The market-data HTTP APIs of the simulated broker, on the quoteHk, quoteUs,
// quoteHs and quoteIpo services (and the broker APIs' spread, IPO-list and
// fund-performance paths). Every market-data request must carry the "token"
// header signed over its path (the IPO service's without its "/api" prefix);
// a missing or wrong token is answered with the envelope code "401". Answers
// come from the Universe in the envelope {"code": "200", "msg", "body"}.
//
// Per path, tests script the rest with Simulator::enqueue: a status, another
// envelope code or msg, a delay, a non-JSON text, a wrong shape, and
// quoteGzipped for a gzip-compressed answer.
#pragma once

#include "simulator/http_reply.h"
#include "simulator/universe.h"

#include <QString>
#include <functional>

namespace qorvi::sim {

using AddRoute = std::function<void(Service service, const QString& path, HttpHandler handler)>;

class FundListing;

// `password` gives the quote password the tokens are checked against; the
// fund performance answers name the funds of `funds` (when given) by their
// listing.
void installQuoteRoutes(const AddRoute& add, const Universe& universe, std::function<QString()> password,
                        std::function<const FundListing*()> funds = {});

// The token check alone: empty when `token` signs `path`, else the problem.
[[nodiscard]] QString quoteTokenProblem(const QByteArray& token, const QString& path, const QString& password);

// The quote envelope around `body`, gzip-compressed with its Content-Encoding.
[[nodiscard]] HttpReply quoteGzipped(const Json& body);

// A snapshot object of a security of the universe on `date` (its last close).
[[nodiscard]] Json quoteSnapshotJson(const Universe& universe, const Security& security, QDate date);

}  // namespace qorvi::sim
