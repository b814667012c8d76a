// Rebuilds a part of a watchlist screen when the watchlist's display profile
// changes (mini charts, change background, position mark, automatic sort,
// the sort list), and lets it write a new one. A write that changes none of
// those leaves the stored profile alone.
#pragma once

#include "app/core/profile/app_profile.h"

#include <QWidget>
#include <functional>

namespace qorvi::profile {
class AppProfileBuilder;
}

namespace qorvi::module::watchlist {

class WatchlistProfileBuilder final : public QWidget {
  Q_OBJECT

public:
  using Setter = std::function<void(const profile::WatchlistProfile&)>;
  // `setter` is empty while the profile preference is not available.
  using Builder = std::function<QWidget*(QWidget* parent, const profile::WatchlistProfile& profile, Setter setter)>;

  explicit WatchlistProfileBuilder(Builder builder, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* content() const;
  // The five values the screens show.
  [[nodiscard]] static bool sameDisplay(const profile::WatchlistProfile& a, const profile::WatchlistProfile& b);

private:
  profile::AppProfileBuilder* _inner = nullptr;
};

}  // namespace qorvi::module::watchlist
