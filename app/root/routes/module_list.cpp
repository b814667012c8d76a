#include "app/root/routes/module_list.h"

#include "app/config/route_paths.h"
#include "app/module/_main/config/routes.h"
#include "app/module/example/config/routes.h"
#include "app/module/ipo/config/routes.h"
#include "app/module/main/config/function_routes.h"
#include "app/module/main/config/routes.h"
#include "app/module/mine/config/routes.h"
#include "app/module/quotes/config/routes.h"
#include "app/module/user_account/config/routes.h"
#include "app/module/watchlist/config/routes.h"

namespace qorvi::config {

// Each table is built right before its own registration: the targets it
// defines belong to the next registration.
ModuleList::ModuleList()
    : main2(define(QString::fromLatin1(config::route_paths::kMain2), std::make_shared<module::main2::RouterList>())),
      main(define(QString::fromLatin1(config::route_paths::kMain), std::make_shared<module::main::RouterList>())),
      function(define(QStringLiteral("/function"), std::make_shared<module::main::FunctionRouteList>())),
      example(define(QStringLiteral("/example"), std::make_shared<module::example::RouterList>())),
      userAccount(define(QStringLiteral("/userAccount"), std::make_shared<module::user_account::RouterList>())),
      quotes(define(QStringLiteral("/quotes"), std::make_shared<module::quotes::RouterList>())),
      watchlist(define(QString::fromLatin1(config::route_paths::kWatchlist), std::make_shared<module::watchlist::RouterList>())),
      ipo(define(QStringLiteral("/ipo"), std::make_shared<module::ipo::RouterList>())),
      mine(define(QStringLiteral("/mine"), std::make_shared<module::mine::RouterList>())) {}

ModuleList::~ModuleList() = default;

std::shared_ptr<ModuleList> appModules() {
  static const std::shared_ptr<ModuleList> list = std::make_shared<ModuleList>();
  return list;
}

std::shared_ptr<controller::Target> ModuleList::quoteEtf() const { return quotes->quoteEtf; }
std::shared_ptr<controller::Target> ModuleList::klineDetail() const { return quotes->klineDetail; }
std::shared_ptr<controller::Target> ModuleList::assetDetail() const { return quotes->assetDetail; }
std::shared_ptr<controller::Target> ModuleList::greyMarketDetail() const { return quotes->greyMarketDetail; }
std::shared_ptr<controller::Target> ModuleList::warrantsCenter() const { return quotes->warrantsCenter; }
std::shared_ptr<controller::Target> ModuleList::allHkStock() const { return quotes->allHkStock; }
std::shared_ptr<controller::Target> ModuleList::industryConceptList() const { return quotes->industryConceptList; }
std::shared_ptr<controller::Target> ModuleList::warrantsSearchResult() const { return quotes->warrantsSearchResult; }
std::shared_ptr<controller::Target> ModuleList::usEtf() const { return quotes->usEtf; }
std::shared_ptr<controller::Target> ModuleList::stockRanking() const { return quotes->stockRanking; }

}  // namespace qorvi::config
