// The settings page's own rows: keep-screen-on with its switch, and the way
// to the about page. Both are 49 high on the content background with the
// title on the left; the divider between rows is indented from the left.
#pragma once

#include <QWidget>

namespace qorvi::ui {
class QORVSwitch;
}

namespace qorvi::module::main2 {

// A settings row: the title painted on the left, a chevron on the right when
// asked for; presses outside any child run `onPress`.
class SettingsRow : public QWidget {
  Q_OBJECT

public:
  [[nodiscard]] virtual QString title() const = 0;
  [[nodiscard]] QSize sizeHint() const override;

protected:
  SettingsRow(bool chevron, QWidget* parent);
  virtual void press() = 0;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  bool _chevron;
};

// "屏幕常亮": the switch shows the stored "setting.wake" and stores each change
// (not awaited). Nothing keeps the screen awake.
class ScreenLightWidget final : public SettingsRow {
  Q_OBJECT

public:
  inline static const QString kPreferenceKey = QStringLiteral("setting.wake");

  explicit ScreenLightWidget(QWidget* parent = nullptr);

  [[nodiscard]] QString title() const override;
  [[nodiscard]] bool value() const { return _value; }
  [[nodiscard]] ui::QORVSwitch* toggle() const { return _switch; }
  // A change of the switch to `value`.
  void change(bool value);

protected:
  // A press on the row reports, then flips the switch.
  void press() override;
  void resizeEvent(QResizeEvent* event) override;

private:
  bool _value = false;
  ui::QORVSwitch* _switch = nullptr;
};

// "关于我们": reports the click, then opens the about page.
class AboutUsWidget final : public SettingsRow {
  Q_OBJECT

public:
  inline static const QString kRoute = QStringLiteral("/main2/aboutUs");

  explicit AboutUsWidget(QWidget* parent = nullptr);

  [[nodiscard]] QString title() const override;

protected:
  void press() override;
};

// The 1-pixel line between rows, indented from the left.
class SettingsDivider final : public QWidget {
  Q_OBJECT

public:
  explicit SettingsDivider(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qorvi::module::main2
