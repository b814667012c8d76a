#include "app/core/hot_key/hot_key_init.h"

#include "app/core/hot_key/hot_key_config.h"
#include "async/spawn.h"
#include "hot_keys/hot_key_widget.h"

#include <QVBoxLayout>

namespace qorvi::core {

HotKeyInit::HotKeyInit(QWidget* child, bool inMainWindow, Actions actions, QWidget* parent)
    : QWidget(parent), _actions(std::move(actions)) {
  // Started, not awaited: the content shows at once and its listeners pick
  // the bindings up as they arrive.
  if (inMainWindow) {
    async::spawn(HotKeyConfig::instance().init());
  } else {
    async::spawn(HotKeyConfig::instance().initInSubWindow());
  }
  _listener = new hot_keys::HotKeyWidget(
      {HotKeyTypeHelper::name(HotKeyType::changeSkin), HotKeyTypeHelper::name(HotKeyType::tradeFastPage)},
      [this](const hot_keys::HotKey& pressed) {
        const std::optional<HotKeyType> type = HotKeyTypeHelper::fromName(pressed.id());
        if (type == HotKeyType::changeSkin && _actions.changeSkin) {
          _actions.changeSkin();
        } else if (type == HotKeyType::tradeFastPage && _actions.tradeFastPage) {
          _actions.tradeFastPage();
        }
      },
      child);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(_listener);
}

HotKeyInit::~HotKeyInit() { async::spawn(HotKeyConfig::instance().unregisterAll()); }

QWidget* HotKeyInit::child() const { return _listener->child(); }

}  // namespace qorvi::core
