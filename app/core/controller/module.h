// Route tables and their registration. A table is a Module subclass whose
// constructor defines its pages and actions in order; registering it under a
// module path turns each route's own path into its full path ("/quotes" and
// "/asset_detail" give quotes/asset_detail). Targets defined since the last
// registration belong to the next one, so a table is built right before its
// own registration, with no other table built in between.
#pragma once

#include "app/core/controller/action.h"
#include "app/core/controller/page_router.h"

#include <QHash>
#include <QStringView>
#include <memory>
#include <vector>

namespace qorvi::controller {

class Module {
public:
  Module() = default;
  virtual ~Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  [[nodiscard]] const QString& path() const { return _path; }
  // In definition order.
  [[nodiscard]] const std::vector<std::shared_ptr<Target>>& targets() const { return _targets; }
  // The first target whose full path equals `fullPath`, or null.
  [[nodiscard]] std::shared_ptr<Target> find(const QString& fullPath) const;

  // A page route; its ExtData is made when none is given and always carries
  // the description (null too).
  std::shared_ptr<PageRouter> define(const QString& path, PageBuilder builder, PageOptions options = {});
  // An action (no description).
  std::shared_ptr<Action> defineFunction(const QString& path, ActionCallback callback,
                                         std::optional<ExtData> extData = std::nullopt);

  // Hands back the targets defined since the last call and starts a new list.
  [[nodiscard]] static std::vector<std::shared_ptr<Target>> clear();

private:
  friend class Modules;
  static std::vector<std::shared_ptr<Target>>& definedTargets();

  QString _path;
  std::vector<std::shared_ptr<Target>> _targets;
  // Full path -> the first target defined under it.
  QHash<QString, std::shared_ptr<Target>> _byPath;
};

// A list of registered modules, in registration order.
class Modules {
public:
  Modules() = default;
  virtual ~Modules() = default;
  Modules(const Modules&) = delete;
  Modules& operator=(const Modules&) = delete;

  // Registers a table just built under its module path ("/quotes") and gives it back.
  template <class M>
  std::shared_ptr<M> define(const QString& path, std::shared_ptr<M> module) {
    registerModule(path, module);
    return module;
  }

  // The first registered module whose path equals `path`, or null.
  [[nodiscard]] std::shared_ptr<Module> findModule(const QString& path) const;
  // The first target registered under the full path "module/route" (a
  // leading "/" is ignored), or null.
  [[nodiscard]] std::shared_ptr<Target> findTarget(QStringView path) const;
  [[nodiscard]] const std::vector<std::shared_ptr<Module>>& modules() const { return _modules; }

private:
  void registerModule(const QString& path, std::shared_ptr<Module> module);

  std::vector<std::shared_ptr<Module>> _modules;
  // Module path -> the first module registered under it.
  QHash<QString, std::shared_ptr<Module>> _byPath;
};

}  // namespace qorvi::controller
