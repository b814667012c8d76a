// Rebuilds a part of a screen whenever the stored profile changes. Until the
// engine's handle exists the builder gets the default profile and no handle.
#pragma once

#include "app/core/profile/app_profile.h"
#include "streams/subscription.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace qorvi::profile {

class AppProfilePreference;

class AppProfileBuilder final : public QWidget {
  Q_OBJECT

public:
  // Makes the content for a profile; `preference` is null until available.
  using Builder = std::function<QWidget*(QWidget* parent, const AppProfile& profile, AppProfilePreference* preference)>;
  // Whether two successive profiles count as the same (no rebuild).
  using Equal = std::function<bool(const AppProfile&, const AppProfile&)>;

  explicit AppProfileBuilder(Builder builder, Equal equal = {}, QWidget* parent = nullptr);

  [[nodiscard]] QWidget* content() const { return _content; }
  [[nodiscard]] const AppProfile& profile() const { return _profile; }

private:
  void connectHandle(AppProfilePreference* preference);
  void rebuild();

  Builder _builder;
  Equal _equal;
  AppProfile _profile;
  QPointer<AppProfilePreference> _preference;
  QPointer<QWidget> _content;
  streams::Subscription _subscription;
};

}  // namespace qorvi::profile
