// The tab layout's settings page ("/main2/settings"): the rise/fall colours,
// then one block with keep-screen-on, the language and the about rows. The
// three building functions give other settings pages the same frame.
#pragma once

#include <QList>
#include <QWidget>

namespace qorvi::module {
class UpDownColorSetting;
}

namespace qorvi::module::main2 {

class AboutUsWidget;
class L10nToolsWidget;
class ScreenLightWidget;

// The page frame: the bar titled "设置" with back and a divider over the
// children in a column.
[[nodiscard]] QWidget* settingsBuildBg(const QList<QWidget*>& children, QWidget* parent = nullptr);
// The children in a column on the content background.
[[nodiscard]] QWidget* settingsBuildBottomBg(const QList<QWidget*>& children);
// The rise/fall choice on the content background, 15 above and 25 below.
[[nodiscard]] QWidget* settingsBuildUpDownBg(QWidget* upDown);

class SettingsPage final : public QWidget {
  Q_OBJECT

public:
  explicit SettingsPage(QWidget* parent = nullptr);

  [[nodiscard]] UpDownColorSetting* upDown() const { return _upDown; }
  [[nodiscard]] ScreenLightWidget* screenLight() const { return _screenLight; }
  [[nodiscard]] L10nToolsWidget* language() const { return _language; }
  [[nodiscard]] AboutUsWidget* aboutUs() const { return _aboutUs; }

private:
  UpDownColorSetting* _upDown = nullptr;
  ScreenLightWidget* _screenLight = nullptr;
  L10nToolsWidget* _language = nullptr;
  AboutUsWidget* _aboutUs = nullptr;
};

}  // namespace qorvi::module::main2
