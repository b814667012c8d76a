#include "app/module/utils/watchlist/lists/watchlist_profile_builder.h"

#include "app/core/profile/app_profile_builder.h"
#include "app/core/profile/app_profile_preference.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qorvi::module::watchlist {

bool WatchlistProfileBuilder::sameDisplay(const profile::WatchlistProfile& a, const profile::WatchlistProfile& b) {
  return a.isTimeSharingHidden == b.isTimeSharingHidden && a.isChangeBackgroundHidden == b.isChangeBackgroundHidden &&
         a.isTagHidden == b.isTagHidden && a.isAutomaticSort == b.isAutomaticSort && a.sort == b.sort;
}

WatchlistProfileBuilder::WatchlistProfileBuilder(Builder builder, QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _inner = new profile::AppProfileBuilder(
      [builder = std::move(builder)](QWidget* parent, const profile::AppProfile& app,
                                     profile::AppProfilePreference* preference) -> QWidget* {
        if (!builder) return nullptr;
        Setter setter;
        if (preference != nullptr) {
          setter = [preference = QPointer<profile::AppProfilePreference>(preference)](
                       const profile::WatchlistProfile& next) {
            if (!preference) return;
            profile::AppProfile stored = preference->value();
            if (sameDisplay(stored.watchlist, next)) return;
            stored.watchlist = next;
            (void)preference->setValue(stored);
          };
        }
        return builder(parent, app.watchlist, std::move(setter));
      },
      [](const profile::AppProfile& a, const profile::AppProfile& b) { return sameDisplay(a.watchlist, b.watchlist); },
      this);
  layout->addWidget(_inner);
}

QWidget* WatchlistProfileBuilder::content() const { return _inner->content(); }

}  // namespace qorvi::module::watchlist
