// The refresh of a card whose content depends on the user's quote rights
// (order books, ticks): the rights are fetched again first, so rights gained
// since show at once, then the card's views refresh.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>

namespace qorvi::providers {
class PermissionManager;
}

namespace qorvi::module::custom {

class CardViewModel;

[[nodiscard]] QCoro::Task<void> refreshAfterRights(QPointer<CardViewModel> card,
                                                   providers::PermissionManager& permissions);

}  // namespace qorvi::module::custom
