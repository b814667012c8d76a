#include "app_theme/app_theme.h"

#include "app_theme/fonts.h"
#include "app_theme/system_brightness.h"
#include "app_theme/theme_preferences.h"
#include "app_theme/themes.h"
#include "async/spawn.h"

#include <QApplication>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace qorvi::theme {

namespace {

AppTheme*& instanceSlot() {
  static AppTheme* current = nullptr;
  return current;
}

const QString kThemePlaceholder = QStringLiteral("[theme]");

}  // namespace

AppTheme::AppTheme(Options options, QObject* parent)
    : state::ChangeNotifier(parent),
      _preferences(std::move(options.preferences)),
      _brightness(std::move(options.brightness)),
      _defaultThemeType(options.defaultThemeType ? options.defaultThemeType : &lightTheme()),
      _defaultLightTheme(options.defaultLightTheme ? options.defaultLightTheme : &lightTheme()),
      _defaultDarkTheme(options.defaultDarkTheme ? options.defaultDarkTheme : &darkTheme()),
      _applyToApplication(options.applyToApplication) {
  instanceSlot() = this;
  async::spawn(initConfig());
}

AppTheme::~AppTheme() {
  if (instanceSlot() == this) instanceSlot() = nullptr;
}

AppTheme& AppTheme::instance() {
  if (AppTheme* current = instanceSlot()) return *current;
  // Readers before the root made the engine's theme (tests, tools): the
  // desktop kinds, read first so the registry keeps them.
  static std::unique_ptr<AppTheme> fallback;
  Options options;
  options.defaultThemeType = &pcLightTheme();
  options.defaultLightTheme = &pcLightTheme();
  options.defaultDarkTheme = &pcDarkTheme();
  options.applyToApplication = false;
  fallback = std::make_unique<AppTheme>(std::move(options));
  return *fallback;
}

AppTheme& AppTheme::of(const QWidget* widget) {
  if (widget != nullptr) {
    if (auto* offered = state::maybeRead<AppTheme>(widget)) return *offered;
  }
  return instance();
}

state::WatchHandle AppTheme::watch(QWidget* widget, std::function<void(AppTheme&)> callback) {
  return state::watchNotifier(widget, &of(widget), [cb = std::move(callback)](state::ChangeNotifier& n) {
    cb(static_cast<AppTheme&>(n));
  });
}

namespace {

// An update of a window leaves out what its opaque widgets cover (a scroll
// area's viewport fills its own ground, as does any widget that fills or
// paints all of its background), and everything inside them. After a theme
// change each window is walked once, and every opaque widget shown in it is
// updated as well: few widgets, each a region of its own.
void repaintWindowAfterThemeChange(QWidget* window) {
  static QList<QPointer<QWidget>> walked;
  for (const QPointer<QWidget>& w : walked) {
    if (w == window) return;
  }
  if (walked.isEmpty()) {
    // The watches of one change run in one pass; the next change walks again.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { walked.clear(); }, Qt::QueuedConnection);
  }
  walked.append(window);
  window->update();
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->isWindow() || !w->isVisible()) continue;
    if (w->autoFillBackground() || w->testAttribute(Qt::WA_OpaquePaintEvent)) w->update();
  }
}

}  // namespace

state::WatchHandle AppTheme::repaintOnChange(QWidget* widget) {
  QPointer<QWidget> target(widget);
  return watch(widget, [target](AppTheme&) {
    // A theme change recolours the whole window: one update of the window
    // (and of what covers it opaquely) instead of thousands of small ones,
    // whose region union costs far more than the paint itself.
    if (target) repaintWindowAfterThemeChange(target->window());
  });
}

const ThemeType& AppTheme::themeType() const { return _themeType ? *_themeType : *_defaultThemeType; }

const BaseTheme& AppTheme::customTheme() const {
  if (_customTheme) return *_customTheme;
  if (!_unselectedTheme) _unselectedTheme = _defaultThemeType->theme();
  return *_unselectedTheme;
}

QCoro::Task<void> AppTheme::initConfig() {
  QPointer<AppTheme> self(this);
  const ThemeType* type = nullptr;
  if (ThemePreferences::followSystem(_preferences.get())) {
    const Brightness system = co_await platformBrightness();
    if (!self) co_return;
    type = system == Brightness::dark ? _defaultDarkTheme : _defaultLightTheme;
  } else {
    type = ThemePreferences::themeType(_preferences.get());
    if (type == nullptr) type = _defaultThemeType;
  }
  selectThemeType(*type, false);
  applyRaiseFallReverse(ThemePreferences::raiseFallReverse(_preferences.get()).value_or(false), false);
  notifyListeners();
  if (_brightness && !_observingBrightness) {
    _observingBrightness = true;
    connect(_brightness.get(), &SystemBrightness::changed, this,
            [this] { async::spawn(didChangePlatformBrightness()); });
  }
}

void AppTheme::setThemeType(const ThemeType& type) {
  if (&type == &themeType()) return;
  selectThemeType(type, true);
}

void AppTheme::setReverseRaiseFallColor(bool reverse) {
  applyRaiseFallReverse(reverse, true);
  ThemePreferences::saveRaiseFallReverse(_preferences.get(), reverse);
}

QCoro::Task<void> AppTheme::didChangePlatformBrightness() {
  if (!ThemePreferences::followSystem(_preferences.get())) co_return;
  QPointer<AppTheme> self(this);
  const Brightness system = co_await platformBrightness();
  if (!self) co_return;
  selectThemeType(system == Brightness::dark ? *_defaultDarkTheme : *_defaultLightTheme, true);
}

QCoro::Task<Brightness> AppTheme::platformBrightness() const {
  if (!_brightness) co_return Brightness::light;
  auto brightness = _brightness;  // kept alive across the wait
  co_return co_await brightness->platformBrightness();
}

void AppTheme::selectThemeType(const ThemeType& type, bool notify) {
  _themeType = &type;
  setCurrentThemeType(&type);
  std::unique_ptr<BaseTheme> built = type.theme();
  built->color().reverse = _raiseFallReverse.value_or(false);
  _customTheme = std::move(built);
  _unselectedTheme.reset();
  // The in-memory choice stays in force whether or not the save succeeds.
  ThemePreferences::saveThemeType(_preferences.get(), type);
  applyToApplication();
  if (notify) notifyListeners();
}

void AppTheme::applyRaiseFallReverse(bool reverse, bool notify) {
  _raiseFallReverse = reverse;
  const_cast<CustomColor&>(customTheme().color()).reverse = reverse;
  if (notify) notifyListeners();
}

namespace {

// Undoes a window's setUpdatesEnabled(false) without the update it would ask
// of every descendant; a widget that disabled its own updates stays so.
void releaseHeldUpdates(QWidget* widget) {
  widget->setAttribute(Qt::WA_UpdatesDisabled, false);
  for (QObject* child : widget->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w == nullptr || w->isWindow() || w->testAttribute(Qt::WA_ForceUpdatesDisabled)) continue;
    releaseHeldUpdates(w);
  }
}

}  // namespace

void AppTheme::applyToApplication() const {
  if (!_applyToApplication || instanceSlot() != this || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    return;
  }
  installFonts();
  if (QApplication::style() == nullptr || QApplication::style()->name() != QStringLiteral("fusion")) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  }
  // A palette change reaches every widget as a posted event, and each would
  // then ask for a repaint of its own: thousands of dirty widgets, each
  // intersected with all its siblings, and the window painted twice. The
  // windows hold their updates while those events are delivered, are released
  // without a repaint per widget, and repaint once each.
  const QPalette palette = customTheme().qtPalette();
  if (QApplication::palette() != palette) {
    QList<QPointer<QWidget>> held;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && window->updatesEnabled()) {
        window->setUpdatesEnabled(false);
        held.append(window);
      }
    }
    QApplication::setPalette(palette);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::ApplicationPaletteChange);
    for (const QPointer<QWidget>& window : held) {
      if (!window) continue;
      window->setAttribute(Qt::WA_ForceUpdatesDisabled, false);
      releaseHeldUpdates(window);
      window->update();
    }
  }
  QStringList families{themeData().fontFamily};
  families += themeData().textFallback;
  QFont font = QApplication::font();
  // Changing the font relayouts every widget; only when it really changes.
  if (font.families() != families) {
    font.setFamilies(families);
    QApplication::setFont(font);
  }
}

QString AppTheme::assets(const QString& path) const {
  if (!path.contains(kThemePlaceholder)) return path;
  return assetsFor(path, themeType());
}

QString AppTheme::assetsFor(const QString& path, const ThemeType& type) {
  QString out = path;
  const qsizetype at = out.indexOf(kThemePlaceholder);
  if (at < 0) return out;
  return out.replace(at, kThemePlaceholder.size(), type.isLight() ? kWhiteThemeName : kDarkThemeName);
}

}  // namespace qorvi::theme
