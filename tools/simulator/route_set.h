// The routes one book installs on a simulator, dead once the book goes. A
// book's handlers point at the book: a request that reaches the simulator
// after the book has gone (a late call of the client, answered while a test
// tears down) then gets a 404 instead of running on freed memory. A book
// made again for the same paths replaces the dead routes as route() does.
#pragma once

#include "simulator/simulator.h"

#include <memory>
#include <utility>

namespace qorvi::sim {

class RouteSet final {
public:
  explicit RouteSet(Simulator& sim) : _sim(sim) {}
  RouteSet(const RouteSet&) = delete;
  RouteSet& operator=(const RouteSet&) = delete;
  ~RouteSet() { *_alive = false; }

  void route(const QString& path, HttpHandler handler) { _sim.route(path, guarded(std::move(handler))); }
  void route(Service service, const QString& path, HttpHandler handler) {
    _sim.route(service, path, guarded(std::move(handler)));
  }

private:
  [[nodiscard]] HttpHandler guarded(HttpHandler handler) const {
    return [alive = _alive, handler = std::move(handler)](const RecordedRequest& r) {
      if (*alive) return handler(r);
      HttpReply reply = HttpReply::failure(QStringLiteral("404"), QStringLiteral("no such path: ") + r.path);
      reply.status = 404;
      return reply;
    };
  }

  Simulator& _sim;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::sim
