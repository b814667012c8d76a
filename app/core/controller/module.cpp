#include "app/core/controller/module.h"

namespace qorvi::controller {

std::vector<std::shared_ptr<Target>>& Module::definedTargets() {
  static std::vector<std::shared_ptr<Target>> targets;
  return targets;
}

std::vector<std::shared_ptr<Target>> Module::clear() {
  auto taken = std::move(definedTargets());
  definedTargets() = {};
  return taken;
}

std::shared_ptr<Target> Module::find(const QString& fullPath) const { return _byPath.value(fullPath); }

std::shared_ptr<PageRouter> Module::define(const QString& path, PageBuilder builder, PageOptions options) {
  ExtData extData = options.extData ? std::move(*options.extData) : ExtData();
  extData.setDescription(options.description);
  auto page = std::make_shared<PageRouter>(path, std::move(builder), std::move(extData), options.arguments,
                                           options.transitionType, std::move(options.transitionBuilder));
  definedTargets().push_back(page);
  return page;
}

std::shared_ptr<Action> Module::defineFunction(const QString& path, ActionCallback callback,
                                               std::optional<ExtData> extData) {
  auto action = std::make_shared<Action>(path, std::move(callback), std::move(extData));
  definedTargets().push_back(action);
  return action;
}

std::shared_ptr<Module> Modules::findModule(const QString& path) const { return _byPath.value(path); }

std::shared_ptr<Target> Modules::findTarget(QStringView path) const {
  if (path.startsWith(QLatin1Char('/')) && path.size() > 1) {
    path = path.mid(1);
  }
  const qsizetype slash = path.indexOf(QLatin1Char('/'));
  // Exactly "module/route": one separator.
  if (slash < 0 || path.indexOf(QLatin1Char('/'), slash + 1) >= 0) {
    return nullptr;
  }
  QString modulePath;
  modulePath.reserve(slash + 1);
  modulePath.append(QLatin1Char('/')).append(path.left(slash));
  const auto module = _byPath.constFind(modulePath);
  return module == _byPath.cend() ? nullptr : (*module)->find(path.toString());
}

void Modules::registerModule(const QString& path, std::shared_ptr<Module> module) {
  module->_path = path;
  std::vector<std::shared_ptr<Target>> targets = Module::clear();
  // "/quotes" + "/asset_detail" -> quotes/asset_detail; "/main" + "/" -> main/.
  const QString prefix = path.mid(1);
  for (const auto& target : targets) {
    target->setPath(prefix + target->path());
  }
  module->_targets = std::move(targets);
  // Two targets of one path: the first one is always the one found.
  for (const auto& target : module->_targets) {
    if (!module->_byPath.contains(target->path())) module->_byPath.insert(target->path(), target);
  }
  if (!_byPath.contains(path)) _byPath.insert(path, module);
  _modules.push_back(std::move(module));
}

}  // namespace qorvi::controller
