// The four theme kinds and their builds. The package's own "white" and "dark"
// (WhiteTheme, DarkTheme) share the base palettes; the desktop kinds
// (PcLightTheme, PcDarkTheme) build a fresh copy of a base palette with the
// desktop's colours on every build. The application reads pcLightTheme() and
// pcDarkTheme() before anything touches the package kinds, so the registry
// maps "white" and "dark" to the desktop kinds.
#pragma once

#include "app_theme/base_theme.h"
#include "app_theme/theme_type.h"

namespace qorvi::theme {

class WhiteTheme final : public BaseTheme {
public:
  WhiteTheme();
};

class DarkTheme final : public BaseTheme {
public:
  DarkTheme();
};

class PcLightTheme final : public BaseTheme {
public:
  PcLightTheme();
  // The desktop light palette: a copy of lightColor() with the desktop colours.
  [[nodiscard]] static CustomColor palette();
};

class PcDarkTheme final : public BaseTheme {
public:
  PcDarkTheme();
  [[nodiscard]] static CustomColor palette();
};

class LightThemeType final : public ThemeType {
public:
  LightThemeType() : ThemeType(kWhiteThemeName) {}
  [[nodiscard]] bool isLight() const override { return true; }
  [[nodiscard]] std::unique_ptr<BaseTheme> theme() const override { return std::make_unique<WhiteTheme>(); }
};

class DarkThemeType final : public ThemeType {
public:
  DarkThemeType() : ThemeType(kDarkThemeName) {}
  [[nodiscard]] std::unique_ptr<BaseTheme> theme() const override { return std::make_unique<DarkTheme>(); }
};

class PcLightThemeType final : public ThemeType {
public:
  PcLightThemeType() : ThemeType(kWhiteThemeName) {}
  [[nodiscard]] bool isLight() const override { return true; }
  [[nodiscard]] std::unique_ptr<BaseTheme> theme() const override { return std::make_unique<PcLightTheme>(); }
};

class PcDarkThemeType final : public ThemeType {
public:
  PcDarkThemeType() : ThemeType(kDarkThemeName) {}
  [[nodiscard]] std::unique_ptr<BaseTheme> theme() const override { return std::make_unique<PcDarkTheme>(); }
};

// The package kinds, made on first use.
[[nodiscard]] const ThemeType& lightTheme();
[[nodiscard]] const ThemeType& darkTheme();
// The application's kinds, made on first use.
[[nodiscard]] const ThemeType& pcLightTheme();
[[nodiscard]] const ThemeType& pcDarkTheme();

}  // namespace qorvi::theme
