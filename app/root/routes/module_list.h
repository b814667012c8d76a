// The application's route tables, built and registered in this order on first
// use and kept for the life of the engine.
#pragma once

#include "app/core/controller/module.h"

#include <memory>

namespace qorvi::module::main2 {
class RouterList;
}
namespace qorvi::module::main {
class RouterList;
class FunctionRouteList;
}  // namespace qorvi::module::main
namespace qorvi::module::example {
class RouterList;
}
namespace qorvi::module::user_account {
class RouterList;
}
namespace qorvi::module::quotes {
class RouterList;
}
namespace qorvi::module::watchlist {
class RouterList;
}
namespace qorvi::module::ipo {
class RouterList;
}
namespace qorvi::module::mine {
class RouterList;
}

namespace qorvi::config {

class ModuleList final : public controller::Modules {
public:
  ModuleList();
  ~ModuleList() override;

  std::shared_ptr<module::main2::RouterList> main2;          // "/main2"
  std::shared_ptr<module::main::RouterList> main;            // "/main"
  std::shared_ptr<module::main::FunctionRouteList> function;  // "/function"
  std::shared_ptr<module::example::RouterList> example;      // "/example"
  std::shared_ptr<module::user_account::RouterList> userAccount;  // "/userAccount"
  std::shared_ptr<module::quotes::RouterList> quotes;        // "/quotes"
  std::shared_ptr<module::watchlist::RouterList> watchlist;  // "/watchlist"
  std::shared_ptr<module::ipo::RouterList> ipo;              // "/ipo"
  std::shared_ptr<module::mine::RouterList> mine;            // "/mine"

  // Routes module quotes keeps as members, for callers that may not name
  // that module's headers.
  [[nodiscard]] std::shared_ptr<controller::Target> quoteEtf() const;
  [[nodiscard]] std::shared_ptr<controller::Target> warrantsCenter() const;
  [[nodiscard]] std::shared_ptr<controller::Target> allHkStock() const;
  [[nodiscard]] std::shared_ptr<controller::Target> industryConceptList() const;
  [[nodiscard]] std::shared_ptr<controller::Target> klineDetail() const;
  [[nodiscard]] std::shared_ptr<controller::Target> assetDetail() const;
  [[nodiscard]] std::shared_ptr<controller::Target> greyMarketDetail() const;
  [[nodiscard]] std::shared_ptr<controller::Target> warrantsSearchResult() const;
  [[nodiscard]] std::shared_ptr<controller::Target> usEtf() const;
  [[nodiscard]] std::shared_ptr<controller::Target> stockRanking() const;
};

// The engine's module list, built on first use.
[[nodiscard]] std::shared_ptr<ModuleList> appModules();

}  // namespace qorvi::config
