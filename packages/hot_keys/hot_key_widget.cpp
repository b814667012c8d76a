#include "hot_keys/hot_key_widget.h"

#include <QVBoxLayout>

namespace qorvi::hot_keys {

HotKeyWidget::HotKeyWidget(QStringList ids, HotKeyCallback onHotKey, QWidget* child, QWidget* parent)
    : QWidget(parent), _ids(std::move(ids)), _onHotKey(std::move(onHotKey)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setChild(child);
  mountHotKeys(this, HotKeysManager::instance());
}

HotKeyWidget::~HotKeyWidget() { unmountHotKeys(); }

void HotKeyWidget::setHotKeysEnabled(bool enabled) {
  if (enabled == _enabled) {
    return;
  }
  _enabled = enabled;
  registerListener();
}

void HotKeyWidget::setIds(QStringList ids) {
  if (ids == _ids) {
    return;
  }
  _ids = std::move(ids);
  registerListener();
}

void HotKeyWidget::setChild(QWidget* child) {
  if (child == _child) {
    return;
  }
  if (_child != nullptr) {
    layout()->removeWidget(_child);
    delete _child;
  }
  _child = child;
  if (_child != nullptr) {
    layout()->addWidget(_child);
  }
}

QStringList HotKeyWidget::hotKeysIds() const { return _enabled ? _ids : QStringList(); }

void HotKeyWidget::onHotKeyEvent(const HotKey& hotKey) {
  if (_onHotKey) {
    _onHotKey(hotKey);
  }
}

SingleHotKeyWidget::SingleHotKeyWidget(const QString& id, std::function<void()> onHotKey, QWidget* child,
                                       QWidget* parent)
    : HotKeyWidget(
          {id},
          [id, onHotKey = std::move(onHotKey)](const HotKey& pressed) {
            if (pressed.id() == id && onHotKey) {
              onHotKey();
            }
          },
          child, parent),
      _id(id) {}

}  // namespace qorvi::hot_keys
