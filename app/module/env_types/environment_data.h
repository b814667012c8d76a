// Values a screen hands to every component below it: the current watch group,
// the list of securities a detail page may step through, and the place a
// detail page was opened from. Each kind travels under its own tag, so two
// values of one plain type (two lists of symbols) never stand for each other;
// the scene, an enumeration of its own, travels as itself.
//
// The watch group and the scene are types of the watchlist and the security
// detail page; the helpers take them as template arguments:
//
//   page = withWatchGroup<WatchlistGroup>(page, args["group"]);
//   auto scene = assetDetailScene<AssetDetailScene>(this);
//
// A value is carried by the given component itself (its provider scope), so
// it is seen by the component and all its descendants; a descendant reads the
// nearest one.
#pragma once

#include "app/core/utils/new_type.h"
#include "state/provider_scope.h"

#include <QStringList>
#include <QWidget>
#include <any>
#include <optional>

namespace qorvi::env_types {

struct WatchGroupTag {};
struct AssetListTag {};

template <class Group>
using WatchGroup = core::NewType<WatchGroupTag, Group>;
using AssetList = core::NewType<AssetListTag, QStringList>;

// The component, carrying `group` as the current watch group; none gives the
// component unchanged.
template <class Group>
QWidget* withWatchGroup(QWidget* child, const std::optional<Group>& group) {
  if (child != nullptr && group) {
    state::ProviderScope::of(child).setEnvironment(WatchGroup<Group>{*group});
  }
  return child;
}

// A route argument of any kind: only a Group is carried.
template <class Group>
QWidget* withWatchGroup(QWidget* child, const std::any& value) {
  const Group* group = std::any_cast<Group>(&value);
  return withWatchGroup<Group>(child, group ? std::optional<Group>(*group) : std::nullopt);
}

// The nearest carried watch group.
template <class Group>
[[nodiscard]] std::optional<Group> watchGroup(const QWidget* context) {
  const auto* carried = state::environment<WatchGroup<Group>>(context);
  return carried ? std::optional<Group>(carried->value) : std::nullopt;
}

// The component, carrying a copy of the security identifiers; none gives the
// component unchanged.
QWidget* withAssetList(QWidget* child, const std::optional<QStringList>& assetIds);
// The nearest carried list.
[[nodiscard]] std::optional<QStringList> assetList(const QWidget* context);

template <class Scene>
QWidget* withAssetDetailScene(QWidget* child, const std::optional<Scene>& scene) {
  if (child != nullptr && scene) {
    state::ProviderScope::of(child).setEnvironment(*scene);
  }
  return child;
}

// The nearest carried scene.
template <class Scene>
[[nodiscard]] std::optional<Scene> assetDetailScene(const QWidget* context) {
  const Scene* carried = state::environment<Scene>(context);
  return carried ? std::optional<Scene>(*carried) : std::nullopt;
}

}  // namespace qorvi::env_types
