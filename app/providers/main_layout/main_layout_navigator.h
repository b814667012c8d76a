// Which page of the main window's side bar is active. Every change is
// published on barKeySubject() (the body switches page, open popovers close)
// and kept equal in all windows through the shared state "MainLayoutNavigator".
#pragma once

#include "app/core/window/shareable_change_notifier.h"
#include "app_core/view_model/view_model_notifier.h"
#include "streams/publish_subject.h"
#include "streams/subscription.h"

#include <QString>
#include <QStringList>

namespace qorvi::main_layout {

class MainLayoutNavigator final : public window::ShareableChangeNotifierMixin<view_model::ViewModelNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("MainLayoutNavigator");
  // The side bar's keys in its order (also the order of the cyclic hot keys).
  inline static const QStringList kBarKeys = {
      QStringLiteral("asset"), QStringLiteral("home"),  QStringLiteral("market"),   QStringLiteral("trade"),
      QStringLiteral("financing"), QStringLiteral("info"), QStringLiteral("function"), QStringLiteral("custom")};

  // The engine's instance, made on first use.
  [[nodiscard]] static MainLayoutNavigator& shared();

  MainLayoutNavigator();
  ~MainLayoutNavigator() override;

  [[nodiscard]] QString handle() const override { return kHandle; }
  [[nodiscard]] Json sharedData() const override;
  // A state without "activeBarKey", or with null there, changes nothing; a
  // value that is not a text is rejected with a logged type error; a text is
  // taken without notifying (so nothing is shared back).
  void onDataShared(const Json& data) override;

  [[nodiscard]] const QString& activeBarKey() const { return _activeBarKey; }
  // Same key: nothing. Otherwise stores and publishes it and, with `notify`,
  // notifies (which shares it with the other windows).
  void setActiveBarKey(const QString& key, bool notify = true);

  [[nodiscard]] bool isHome() const { return _activeBarKey == QLatin1String("home"); }
  [[nodiscard]] bool isQuote() const { return _activeBarKey == QLatin1String("market"); }
  [[nodiscard]] bool isTrade() const { return _activeBarKey == QLatin1String("trade"); }
  [[nodiscard]] bool isAsset() const { return _activeBarKey == QLatin1String("asset"); }
  // The key after / before the active one, cyclically; "asset" / "custom"
  // when the active key is not one of the side bar's.
  [[nodiscard]] QString nextBarKey() const;
  [[nodiscard]] QString preBarKey() const;

  // Each new active key; no replay of the current one.
  [[nodiscard]] streams::PublishSubject<QString>& barKeySubject() { return _barKeySubject; }

private:
  QString _activeBarKey = QStringLiteral("asset");
  streams::PublishSubject<QString> _barKeySubject;
  streams::Subscription _pageJumpSubscription;
};

}  // namespace qorvi::main_layout
