#include "app/providers/l10n/l10n_provider.h"

#include "storage/preferences.h"
#include "streams/event_bus.h"

namespace qorvi::l10n {

QString AppLocale::name() const {
  return countryCode.isEmpty() ? languageCode : languageCode + u'_' + countryCode;
}

AppLocale uiLocaleFor(const AppLocale& locale) {
  const AppLocale supported[] = {AppLocale::zhCN(), AppLocale::zhHK()};
  for (const AppLocale& s : supported) {
    if (s == locale) return s;
  }
  for (const AppLocale& s : supported) {
    if (s.languageCode == locale.languageCode) return s;
  }
  for (const AppLocale& s : supported) {
    if (!locale.countryCode.isEmpty() && s.countryCode == locale.countryCode) return s;
  }
  return supported[0];
}

L10nProvider& L10nProvider::shared() {
  static L10nProvider* provider = new L10nProvider();  // lives as long as the engine
  return *provider;
}

L10nProvider::L10nProvider(std::shared_ptr<storage::Preferences> preferences, streams::EventBus* bus, QObject* parent)
    : state::ChangeNotifier(parent), _preferences(std::move(preferences)), _bus(bus) {}

L10nProvider::~L10nProvider() = default;

void L10nProvider::attach(std::shared_ptr<storage::Preferences> preferences, streams::EventBus* bus) {
  _preferences = std::move(preferences);
  _bus = bus;
}

void L10nProvider::setLocale(const AppLocale& locale) {
  if (!(locale == _locale) && _bus) {
    // Delivered on a later turn of the loop, after the locale below is stored.
    _bus->fire(LocaleChangeEvent{});
  }
  _locale = locale;
  saveLocaleLanguageCode(locale);
  L10n::load(uiLocaleFor(locale).name());
  notifyListeners();
}

void L10nProvider::saveLocaleLanguageCode(const AppLocale& locale) {
  if (_preferences) {
    _preferences->setStringLater(kPreferenceKey, locale.languageCode + QStringLiteral("==") + locale.countryCode);
  }
}

QString L10nProvider::localeLowCaseString() const { return _locale.name().toLower(); }

QString L10nProvider::localeName() const {
  if (_locale == AppLocale::enUS()) return QStringLiteral("English");
  if (_locale == AppLocale::zhCN()) return QStringLiteral("简体中文");
  if (_locale == AppLocale::zhHK()) return QStringLiteral("繁體中文");
  return {};
}

QString L10nProvider::localeCacheCode() const {
  if (_preferences) {
    if (std::optional<QString> stored = _preferences->getString(kPreferenceKey)) {
      return *stored;
    }
  }
  return QStringLiteral("zh==CN");
}

void L10nProvider::applyWindowEvent(const Json& data) {
  auto text = [&](const char* key) {
    return data.is_object() && data.contains(key) ? json::qstr(data[key]) : QString();
  };
  const QString language = text("languageCode");
  const QString country = text("countryCode");
  if (language.isEmpty() || country.isEmpty()) {
    return;
  }
  setLocale({language, country});
}

void L10nProvider::updateLanguage(const QString& countryCode) {
  const AppLocale locale{QStringLiteral("zh"), countryCode};
  setLocale(locale);
  if (postWindowEvent) {
    postWindowEvent(kWindowEvent, windowEventData(locale));
  }
}

Json L10nProvider::windowEventData(const AppLocale& locale) {
  return Json{{"languageCode", json::str(locale.languageCode)}, {"countryCode", json::str(locale.countryCode)}};
}

void L10nHelper::init(L10nProvider& provider) {
  const QString code = provider.localeCacheCode();
  const qsizetype sep = code.indexOf(QStringLiteral("=="));
  if (sep < 0) {
    provider.setLocale({code, code});
    return;
  }
  provider.setLocale({code.left(sep), code.mid(code.lastIndexOf(QStringLiteral("==")) + 2)});
}

}  // namespace qorvi::l10n
