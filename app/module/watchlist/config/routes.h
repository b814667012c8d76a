// The route table of "/watchlist": watchlist group management and the landscape
// watchlist. Each route is defined here together with its page.
#pragma once

#include "app/core/controller/module.h"

namespace qorvi::module::watchlist {

class RouterList final : public controller::Module {
public:
  RouterList();

  // "/watchlist_landscape": one group as a wide table; argument "groupId" (integer, required).
  std::shared_ptr<controller::PageRouter> watchlistLandscape;
  // "/watchlist_group_manage": the securities of one group; argument "groupId" (integer, required).
  std::shared_ptr<controller::PageRouter> watchlistGroupManage;
};

}  // namespace qorvi::module::watchlist
