// The engine's theme state: the selected theme kind, the user's rise/fall
// reversal, both remembered in the preferences store, and whether the theme
// follows the system's appearance. Widgets read colours from it at paint time
// (AppTheme::of(widget).color(), and sizes with colours by role from
// AppTheme::of(widget).styles()) and repaint or rebuild on changed().
//
// Each engine has its own AppTheme; windows agree through the preferences
// store and the window events "theme_update" and "raise_fall_color_update".
#pragma once

#include "app_theme/base_theme.h"
#include "app_theme/theme_type.h"
#include "state/change_notifier.h"
#include "state/watch.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace qorvi::storage {
class Preferences;
}

namespace qorvi::theme {

class SystemBrightness;

class AppTheme final : public state::ChangeNotifier {
  Q_OBJECT

public:
  struct Options {
    std::shared_ptr<storage::Preferences> preferences;
    // The system's appearance; none: the system counts as light.
    std::shared_ptr<SystemBrightness> brightness;
    // Null: the package kinds (lightTheme() for the first two, darkTheme()).
    const ThemeType* defaultThemeType = nullptr;
    const ThemeType* defaultLightTheme = nullptr;
    const ThemeType* defaultDarkTheme = nullptr;
    // Sets the application's style, palette and font on every selection.
    bool applyToApplication = true;
  };

  // Starts initConfig without waiting for it and becomes the engine's
  // instance (a later one replaces it).
  explicit AppTheme(Options options, QObject* parent = nullptr);
  ~AppTheme() override;

  // The engine's instance; when none was made, one on the desktop light theme
  // with nothing stored.
  [[nodiscard]] static AppTheme& instance();
  // The AppTheme offered to `widget`'s subtree, else the engine's instance.
  [[nodiscard]] static AppTheme& of(const QWidget* widget);
  // Calls `callback` (coalesced to once per loop turn) after each change, for
  // as long as `widget` lives.
  static state::WatchHandle watch(QWidget* widget, std::function<void(AppTheme&)> callback);
  // Repaints `widget` (with its whole window: a change recolours everything)
  // after each change.
  static state::WatchHandle repaintOnChange(QWidget* widget);

  // The selected kind, or the default kind before any selection.
  [[nodiscard]] const ThemeType& themeType() const;
  [[nodiscard]] bool isLight() const { return themeType().isLight(); }
  [[nodiscard]] const BaseTheme& customTheme() const;
  [[nodiscard]] const ThemeData& themeData() const { return customTheme().themeData(); }
  [[nodiscard]] const CustomColor& color() const { return customTheme().color(); }
  [[nodiscard]] const CustomFont& font() const { return customTheme().font(); }
  // The component style tables of the theme in force (app_theme/styles.h).
  [[nodiscard]] const Styles& styles() const { return customTheme().styles(); }
  // The user's reversal; null until loaded.
  [[nodiscard]] std::optional<bool> raiseFallReverseSetting() const { return _raiseFallReverse; }

  [[nodiscard]] const ThemeType& defaultThemeType() const { return *_defaultThemeType; }
  [[nodiscard]] const ThemeType& defaultLightTheme() const { return *_defaultLightTheme; }
  [[nodiscard]] const ThemeType& defaultDarkTheme() const { return *_defaultDarkTheme; }
  [[nodiscard]] storage::Preferences* preferences() const { return _preferences.get(); }

  // Start-up resolution: follow-system gives the system's kind, else the
  // stored kind, else the default; then the stored reversal; one notification.
  QCoro::Task<void> initConfig();
  // Selects `type` with one notification and saves its name; nothing when it
  // is the kind in force.
  void setThemeType(const ThemeType& type);
  // Applies and saves the reversal, with one notification.
  void setReverseRaiseFallColor(bool reverse);
  // The system's appearance changed: reselects when following the system.
  QCoro::Task<void> didChangePlatformBrightness();
  // The system's appearance now; light without a source.
  [[nodiscard]] QCoro::Task<Brightness> platformBrightness() const;

  // `normalValue` (the rise colour) or `reversedValue` (the fall colour) by the
  // user's reversal, exclusive-or `reverse` (the selling side of a pair).
  template <class T>
  [[nodiscard]] T raiseFall(T reversedValue, T normalValue, bool reverse = false) const {
    return (_raiseFallReverse.value_or(false) != reverse) ? std::move(reversedValue) : std::move(normalValue);
  }
  // `whiteValue` (else `lightValue`) under a light kind, `darkValue` under a dark one.
  template <class T>
  [[nodiscard]] T resolution(T lightValue, T darkValue, std::optional<T> whiteValue = std::nullopt) const {
    if (isLight()) return whiteValue ? std::move(*whiteValue) : std::move(lightValue);
    return darkValue;
  }
  template <class T>
  [[nodiscard]] T themePicker(T darkValue, T lightValue) const {
    return isLight() ? std::move(lightValue) : std::move(darkValue);
  }
  [[nodiscard]] QColor colorPicker(QRgb darkArgb, QRgb lightArgb) const {
    return QColor::fromRgba(isLight() ? lightArgb : darkArgb);
  }
  // The first "[theme]" of `path` replaced by "white" or "dark"; a path
  // without it unchanged.
  [[nodiscard]] QString assets(const QString& path) const;
  [[nodiscard]] QString svg(const QString& path) const { return assets(path); }
  // Only the path: `path` with "[theme]" replaced for the kind `type`.
  [[nodiscard]] static QString assetsFor(const QString& path, const ThemeType& type);

private:
  void selectThemeType(const ThemeType& type, bool notify);
  void applyRaiseFallReverse(bool reverse, bool notify);
  void applyToApplication() const;

  std::shared_ptr<storage::Preferences> _preferences;
  std::shared_ptr<SystemBrightness> _brightness;
  const ThemeType* _defaultThemeType;
  const ThemeType* _defaultLightTheme;
  const ThemeType* _defaultDarkTheme;
  bool _applyToApplication;
  bool _observingBrightness = false;

  const ThemeType* _themeType = nullptr;
  std::optional<bool> _raiseFallReverse;
  std::unique_ptr<BaseTheme> _customTheme;
  // The default kind's look until a kind is selected.
  mutable std::unique_ptr<BaseTheme> _unselectedTheme;
};

}  // namespace qorvi::theme
