#include "app/providers/main_layout/main_layout_navigator.h"

#include "app/core/controller/page_jump_controller.h"
#include "async/spawn.h"

#include "app_core/log/qorv_log.h"

#include <QCoreApplication>
#include <QPointer>

namespace qorvi::main_layout {

MainLayoutNavigator& MainLayoutNavigator::shared() {
  // Owned by the application object, so it goes before Qt does.
  static QPointer<MainLayoutNavigator> navigator;
  if (!navigator) {
    navigator = new MainLayoutNavigator;
    navigator->setParent(QCoreApplication::instance());
  }
  return *navigator;
}

MainLayoutNavigator::MainLayoutNavigator() {
  async::spawn(initChangeNotifier());
  _pageJumpSubscription =
      controller::PageJumpController::shared().addEventListener([this](const controller::PageEventPtr& event) {
        if (event && event->as<controller::FundQuotePageEvent>()) setActiveBarKey(QStringLiteral("market"));
      });
}

MainLayoutNavigator::~MainLayoutNavigator() { _pageJumpSubscription.cancel(); }

Json MainLayoutNavigator::sharedData() const { return Json{{"activeBarKey", json::str(_activeBarKey)}}; }

void MainLayoutNavigator::onDataShared(const Json& data) {
  if (!data.is_object()) return;
  const auto it = data.find("activeBarKey");
  if (it == data.end() || it->is_null()) return;
  if (!it->is_string()) {
    // Another window sent a key of the wrong type: nothing is applied.
    app_core::QORVLog::error(QStringLiteral("MainLayoutNavigator: activeBarKey must be a text, got ") +
                             QString::fromUtf8(it->type_name()));
    return;
  }
  setActiveBarKey(json::qstr(*it), false);
}

void MainLayoutNavigator::setActiveBarKey(const QString& key, bool notify) {
  if (key == _activeBarKey) return;
  _activeBarKey = key;
  _barKeySubject.add(key);
  if (notify) notifyListeners();
}

QString MainLayoutNavigator::nextBarKey() const {
  const qsizetype at = kBarKeys.indexOf(_activeBarKey);
  if (at < 0) return kBarKeys.front();
  return kBarKeys.at((at + 1) % kBarKeys.size());
}

QString MainLayoutNavigator::preBarKey() const {
  const qsizetype at = kBarKeys.indexOf(_activeBarKey);
  if (at < 0) return kBarKeys.back();
  return kBarKeys.at((at + kBarKeys.size() - 1) % kBarKeys.size());
}

}  // namespace qorvi::main_layout
