#include "dynamic_config/config_listenable_builder.h"

#include "dynamic_config/dynamic_config_manager.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qorvi::dynamic_config {

ConfigListenableHost::ConfigListenableHost(QString configCode, Build build, DynamicConfigManager* manager,
                                           QWidget* parent)
    : QWidget(parent), _configCode(std::move(configCode)), _build(std::move(build)), _layout(new QVBoxLayout(this)) {
  _layout->setContentsMargins(0, 0, 0, 0);
  DynamicConfigManager& m = manager ? *manager : DynamicConfigManager::shared();
  _processor = m.getProcessor(_configCode);
  if (!_processor) {
    auto* label = new QLabel(kUnsupportedText + _configCode, this);
    label->setTextFormat(Qt::PlainText);
    _layout->addWidget(label);
    _content = label;
    return;
  }
  _processor->listen(this, [this] { rebuild(); });
  rebuild();
}

void ConfigListenableHost::rebuild() {
  if (!_processor) return;
  QWidget* next = _build ? _build(this, *_processor) : nullptr;
  if (_content) {
    _layout->removeWidget(_content);
    _content->deleteLater();
    _content->hide();
  }
  _content = next;
  if (next) _layout->addWidget(next);
}

}  // namespace qorvi::dynamic_config
