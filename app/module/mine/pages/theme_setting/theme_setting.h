// The skin page of the "mine" module: one picture card per registered theme
// kind, and the switch that lets the theme follow the system's appearance.
//
// Every change goes through the cross-window theme events, so the open
// sub-windows take the new kind with this one; the follow-system preference
// is what the windows read at start-up. Pressing another card turns
// following off; turning the switch either way selects the kind that matches
// the system's appearance at that moment.
#pragma once

#include <QCoro/QCoroTask>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::theme {
class AppTheme;
class ThemeType;
}  // namespace qorvi::theme
namespace qorvi::ui {
class Checker;
class QORVSwitch;
class GeneralScaffold;
class TextCommon;
}  // namespace qorvi::ui

namespace qorvi::module::mine {

// One card: the kind's picture scaled to cover, then its check line (ticked
// when the kind is current) with the kind's name. A press anywhere runs the
// card's action.
class ThemeOption final : public QWidget {
  Q_OBJECT

public:
  ThemeOption(const theme::ThemeType& type, std::function<void()> onPressed, QWidget* parent = nullptr);

  // ":/assets/images/theme_setting_<name>.png".
  [[nodiscard]] static QString picturePath(const theme::ThemeType& type);
  [[nodiscard]] const theme::ThemeType& type() const { return _type; }
  [[nodiscard]] bool isCurrent() const;
  [[nodiscard]] QRect pictureRect() const;
  [[nodiscard]] ui::Checker* checker() const { return _checker; }
  // Follows the theme's current kind.
  void refresh();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  const theme::ThemeType& _type;
  std::function<void()> _onPressed;
  ui::Checker* _checker = nullptr;
  QWidget* _caption = nullptr;
  QPixmap _picture;
  QPixmap _scaled;
  bool _down = false;
};

class ThemeSetting final : public QWidget {
  Q_OBJECT

public:
  explicit ThemeSetting(QWidget* parent = nullptr);

  [[nodiscard]] bool isThemeFollowSystem() const { return _isThemeFollowSystem; }
  [[nodiscard]] const std::vector<ThemeOption*>& options() const { return _options; }
  [[nodiscard]] ui::QORVSwitch* followSwitch() const { return _switch; }
  [[nodiscard]] ui::GeneralScaffold* scaffold() const { return _scaffold; }

  // A card's press and a change of the switch; each completes once the
  // preference is saved and the theme changed.
  QCoro::Task<void> onOptionPressed(const theme::ThemeType& type);
  QCoro::Task<void> onFollowSystemChanged(bool value);

private:
  [[nodiscard]] theme::AppTheme& appTheme() const;
  // Reads the follow-system preference into the switch.
  void load();
  QWidget* buildBody();
  void retranslate();

  bool _isThemeFollowSystem = false;
  std::vector<ThemeOption*> _options;
  ui::QORVSwitch* _switch = nullptr;
  ui::GeneralScaffold* _scaffold = nullptr;
  ui::TextCommon* _followLabel = nullptr;
  ui::TextCommon* _hint = nullptr;
};

}  // namespace qorvi::module::mine
