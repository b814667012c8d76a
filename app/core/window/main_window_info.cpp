#include "app/core/window/main_window_info.h"

#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/main_window_method_group.h"

#include <map>

namespace qorvi::window {

namespace {

std::map<QString, MainWindowInfo::GroupFactory>& factories() {
  static std::map<QString, MainWindowInfo::GroupFactory> registry;
  return registry;
}

}  // namespace

void MainWindowInfo::registerMethodGroup(const QString& name, GroupFactory factory) {
  factories()[name] = std::move(factory);
}

void MainWindowInfo::unregisterMethodGroup(const QString& name) { factories().erase(name); }

MethodGroupTable MainWindowInfo::methodGroups() {
  MethodGroupTable table;
  for (const auto& [name, factory] : factories()) {
    if (auto group = factory()) {
      table[name] = std::move(group);
    }
  }
  table[MainWindowMethodGroup::kGroup] = std::make_shared<MainWindowMethodGroup>();
  table[ChangeNotifierWMethod::kGroup] = std::make_shared<ChangeNotifierWMethod>();
  return table;
}

}  // namespace qorvi::window
