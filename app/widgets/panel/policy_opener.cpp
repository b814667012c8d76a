#include "app/widgets/panel/policy_opener.h"

namespace qorvi::ui {

namespace {
std::shared_ptr<PolicyOpener>& slot() {
  static std::shared_ptr<PolicyOpener> opener;
  return opener;
}
}  // namespace

PolicyOpener* policyOpener() { return slot().get(); }

void setPolicyOpener(std::shared_ptr<PolicyOpener> opener) { slot() = std::move(opener); }

}  // namespace qorvi::ui
