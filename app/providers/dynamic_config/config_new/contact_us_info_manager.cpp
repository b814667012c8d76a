#include "app/providers/dynamic_config/config_new/contact_us_info_manager.h"

#include "async/spawn.h"
#include "dynamic_config/dynamic_config_manager.h"
#include "dynamic_config/markdown_processor.h"

#include <QCoreApplication>
#include <QPointer>

namespace qorvi::providers {

ContactUsInfoManager& ContactUsInfoManager::shared() {
  static QPointer<ContactUsInfoManager> manager;
  if (!manager) {
    manager = new ContactUsInfoManager;
    manager->setParent(QCoreApplication::instance());
  }
  return *manager;
}

ContactUsInfoManager::ContactUsInfoManager(dynamic_config::DynamicConfigManager* manager) {
  async::spawn(initChangeNotifier());
  dynamic_config::DynamicConfigManager& m = manager ? *manager : dynamic_config::DynamicConfigManager::shared();
  if (auto* processor = m.getProcessorAs<dynamic_config::MarkDownProcessor>(QStringLiteral("pcContactUsInfo"))) {
    _data = processor->data();
    processor->listen(this, [this, processor] {
      _data = processor->data();
      notifyListeners();
    });
  }
}

Json ContactUsInfoManager::sharedData() const {
  return Json{{"data", json::dump(_data ? _data->toJson() : Json())}};
}

void ContactUsInfoManager::onDataShared(const Json& data) {
  if (!data.is_object()) return;
  const auto it = data.find("data");
  if (it == data.end() || !it->is_string()) return;
  const std::optional<Json> decoded = json::parse(it->get_ref<const std::string&>());
  if (!decoded) return;
  auto model = dynamic_config::MarkDownModel::fromJson(*decoded);
  if (model) _data = std::move(model).value();
}

}  // namespace qorvi::providers
