// Named theme kinds and the engine's registry of them. Creating a kind
// registers it under its name unless a kind of that name is registered
// already: the first one stays, later ones exist but are never looked up.
// The application uses two names, "white" (light) and "dark".
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::theme {

class BaseTheme;

inline const QString kWhiteThemeName = QStringLiteral("white");
inline const QString kDarkThemeName = QStringLiteral("dark");

class ThemeType {
public:
  explicit ThemeType(QString name);
  virtual ~ThemeType();
  ThemeType(const ThemeType&) = delete;
  ThemeType& operator=(const ThemeType&) = delete;

  // The registry key, the stored name and the "Theme" request header value.
  [[nodiscard]] const QString& name() const { return _name; }
  // Light kinds resolve "[theme]" assets to "white"; every other kind counts as dark.
  [[nodiscard]] virtual bool isLight() const { return false; }
  // A newly built theme of this kind on every call.
  [[nodiscard]] virtual std::unique_ptr<BaseTheme> theme() const = 0;

  // The kind registered under `name`; null for no name or an unknown one.
  [[nodiscard]] static const ThemeType* from(const std::optional<QString>& name);
  // Every registered kind, in registration order.
  [[nodiscard]] static std::vector<const ThemeType*> supportTheme();

private:
  QString _name;
};

// The kind most recently selected in this engine (by its AppTheme or the
// start-up code); null before any.
[[nodiscard]] const ThemeType* currentThemeType();
void setCurrentThemeType(const ThemeType* type);
// What the request layer sends as its "Theme" header: the current kind's
// name, "white" while none is selected.
[[nodiscard]] QString currentThemeTypeName();

}  // namespace qorvi::theme
