// The engine's current locale, chosen by the user and remembered in the shared
// preference "qorv_locale_cache_key" ("zh==CN", "zh==HK"). Setting it stores
// it, makes its catalogue current and notifies; a real change also posts
// LocaleChangeEvent on the event bus (delivered later on the loop, so its
// listeners see the new locale). Other windows learn of a change through the
// window event "l10n_update" {"languageCode", "countryCode"}.
#pragma once

#include "app/core/events/events.h"
#include "app/providers/l10n/l10n.h"
#include "json/json.h"
#include "state/change_notifier.h"

#include <QLocale>
#include <QString>
#include <functional>
#include <memory>

namespace qorvi::storage {
class Preferences;
}
namespace qorvi::streams {
class EventBus;
}

namespace qorvi::l10n {

// A language and a country code, as the user chooses them ("zh", "HK").
struct AppLocale {
  QString languageCode;
  QString countryCode;

  [[nodiscard]] static AppLocale zhCN() { return {QStringLiteral("zh"), QStringLiteral("CN")}; }
  [[nodiscard]] static AppLocale zhHK() { return {QStringLiteral("zh"), QStringLiteral("HK")}; }
  [[nodiscard]] static AppLocale enUS() { return {QStringLiteral("en"), QStringLiteral("US")}; }
  // "zh_CN"; the language alone when there is no country.
  [[nodiscard]] QString name() const;
  friend bool operator==(const AppLocale&, const AppLocale&) = default;
};

// Posted when the locale changes to a different one.
using events::LocaleChangeEvent;

// The locale the window shell shows for `locale`, out of its supported zh_CN and
// zh_HK: the exact match, else the first of the same language, else zh_CN.
[[nodiscard]] AppLocale uiLocaleFor(const AppLocale& locale);

class L10nProvider final : public state::ChangeNotifier {
  Q_OBJECT

public:
  inline static const QString kPreferenceKey = QStringLiteral("qorv_locale_cache_key");
  inline static const QString kWindowEvent = QStringLiteral("l10n_update");

  // This engine's provider. Its store and bus are attached at start-up.
  [[nodiscard]] static L10nProvider& shared();

  explicit L10nProvider(std::shared_ptr<storage::Preferences> preferences = {}, streams::EventBus* bus = nullptr,
                        QObject* parent = nullptr);
  ~L10nProvider() override;

  // The composition root hands over the shared preference store and the bus.
  void attach(std::shared_ptr<storage::Preferences> preferences, streams::EventBus* bus);

  [[nodiscard]] const AppLocale& locale() const { return _locale; }
  void setLocale(const AppLocale& locale);

  // "zh_hk": the tag of the language-specific notification topic.
  [[nodiscard]] QString localeLowCaseString() const;
  // "简体中文", "繁體中文", "English"; empty for any other locale.
  [[nodiscard]] QString localeName() const;
  [[nodiscard]] bool isZhCn() const { return _locale == AppLocale::zhCN(); }
  [[nodiscard]] bool isZhHk() const { return _locale == AppLocale::zhHK(); }

  // The stored locale text, "zh==CN" when nothing (or no store) is there.
  [[nodiscard]] QString localeCacheCode() const;

  // Window runtime hooks. applyWindowEvent takes the data of an "l10n_update"
  // event: both codes non-empty texts set the locale, anything else is ignored.
  // updateLanguage is the desktop language setting: it sets the locale here,
  // then posts "l10n_update" to every window through `postWindowEvent`.
  void applyWindowEvent(const Json& data);
  void updateLanguage(const QString& countryCode);
  [[nodiscard]] static Json windowEventData(const AppLocale& locale);
  std::function<void(const QString& event, const Json& data)> postWindowEvent;

private:
  // Queued on the store's writer: a selection never waits on the file.
  void saveLocaleLanguageCode(const AppLocale& locale);

  std::shared_ptr<storage::Preferences> _preferences;
  streams::EventBus* _bus = nullptr;
  AppLocale _locale = AppLocale::zhCN();
};

// Context-free access to the accessors, and the start-up step that applies the
// remembered locale.
class L10nHelper final {
public:
  // Reads the stored locale ("zh==HK": language before "==", country after; a
  // text without "==" gives itself for both) and sets it on `provider`.
  static void init(L10nProvider& provider = L10nProvider::shared());
  [[nodiscard]] static L10n l10n() { return L10n(); }
};

}  // namespace qorvi::l10n
