// The settings window's general page, a scrolling list: the skin block, the
// rise/fall colours, an empty row, the language block, an empty row.
// Choices take effect here at once and reach every window through the
// common events; each is reported.
#pragma once

#include <QWidget>

namespace qorvi::module {
class SettingOptionBlock;
class UpDownColorSetting;
}  // namespace qorvi::module

namespace qorvi::module::main {

// Light and dark skin tiles. A tap selects the type here, posts
// "theme_update" to every window (the main one included) and reports the
// type's name; tapping the current tile repeats the post and the report.
class ThemeSetting final : public QWidget {
  Q_OBJECT

public:
  explicit ThemeSetting(QWidget* parent = nullptr);

  // Dark unless a light type is in force.
  [[nodiscard]] bool isDark() const;
  void choose(bool dark);
  [[nodiscard]] SettingOptionBlock* block() const { return _block; }

private:
  SettingOptionBlock* _block = nullptr;
};

// "简体中文" and "繁體中文": sets the locale in every window and reports it.
// Under English neither tile is current.
class L10nSetting final : public QWidget {
  Q_OBJECT

public:
  explicit L10nSetting(QWidget* parent = nullptr);

  // "CN" or "HK".
  void choose(const QString& countryCode);
  [[nodiscard]] SettingOptionBlock* block() const { return _block; }

private:
  SettingOptionBlock* _block = nullptr;
};

class GeneralContent final : public QWidget {
  Q_OBJECT

public:
  explicit GeneralContent(QWidget* parent = nullptr);

  [[nodiscard]] ThemeSetting* themeSetting() const { return _theme; }
  [[nodiscard]] UpDownColorSetting* upDownColorSetting() const { return _upDown; }
  [[nodiscard]] L10nSetting* l10nSetting() const { return _language; }

private:
  ThemeSetting* _theme = nullptr;
  UpDownColorSetting* _upDown = nullptr;
  L10nSetting* _language = nullptr;
};

}  // namespace qorvi::module::main
