// The period bar over a K-line chart: the time-sharing choice (a phase menu
// for securities with trading phases), as many periods as the width holds,
// an overflow menu for the rest, and at the right the display menu, the
// price-adjustment menu and, when asked, the zoom buttons.
//
// One painted widget: it lays its elements out again from its width on every
// resize and on every new set of inputs. It keeps no choice of its own; every
// tap and menu choice goes to the host's callbacks, which write the settings
// and hand the bar its new inputs (setInputs).
#pragma once

#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/kline_chart/component/chart/main_header.h"
#include "app/widgets/menu/dt_menu_item.h"

#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::hot_keys {
class SingleHotKeyWidget;
}

namespace qorvi::module::kline {

class KLineSwitch final : public QWidget {
  Q_OBJECT

public:
  using TypeChanged = std::function<void(profile::KLineType)>;

  struct Inputs {
    profile::KLineType currentType = profile::KLineType::timeSharing;
    // Every choice; then one of the two below when it came from a menu.
    TypeChanged onChanged;
    TypeChanged onPeriodMenuChanged;
    TypeChanged onPhaseMenuChanged;
    std::function<void(profile::LineType)> onLineTypeChanged;
    // The line and whether it is now to be shown.
    std::function<void(profile::KLineView, bool)> onViewChanged;
    std::function<void(profile::Restoration)> onRestorationChanged;
    qreal barHeight = 32;
    bool borderless = false;
    // Labels the overflow button while the current period is not in the overflow.
    std::optional<profile::KLineType> periodMenuDefault;
    // Labels the phase button while the current period is not time-sharing.
    std::optional<profile::KLineType> phaseMenuDefault;
    bool hideDisplayOptions = false;
    bool hasPhase = false;
    profile::KLineSettingModel settings;
    bool showScaleButtons = false;
    std::function<void(qorvi::kline::MainHeaderEvent)> onScale;
    bool restorationHotKeyEnabled = false;
  };

  enum class ElementKind { phaseMenu, item, periodMenu, displayMenu, restorationMenu };

  struct Element {
    ElementKind kind = ElementKind::item;
    // The period of an item; the period a period or phase button shows.
    std::optional<profile::KLineType> type;
    QString label;
    QRectF rect;
    bool highlighted = false;
    friend bool operator==(const Element&, const Element&) = default;
  };

  // What the width leaves in the bar.
  struct Fit {
    int visible = 0;
    std::vector<profile::KLineType> overflow;
    // The overflow holds one period, which then sits in the bar as an item.
    bool single = false;
  };

  // The time-sharing family and the fourteen periods after it.
  [[nodiscard]] static const std::vector<profile::KLineType>& head();
  [[nodiscard]] static const std::vector<profile::KLineType>& tail();
  [[nodiscard]] static Fit fit(qreal width);
  // The period the overflow button shows (none without an overflow).
  [[nodiscard]] static std::optional<profile::KLineType> overflowShown(const Fit& fit, profile::KLineType current,
                                                                       std::optional<profile::KLineType> fallback);
  [[nodiscard]] static profile::KLineType phaseShown(profile::KLineType current,
                                                     std::optional<profile::KLineType> fallback);

  explicit KLineSwitch(Inputs inputs, QWidget* parent = nullptr);
  ~KLineSwitch() override;

  // The host's rebuild: new inputs, laid out and painted again.
  void setInputs(Inputs inputs);
  [[nodiscard]] const Inputs& inputs() const { return _inputs; }

  [[nodiscard]] const std::vector<Element>& elements() const { return _elements; }
  // The first element of a kind (and period, for items); null when absent.
  [[nodiscard]] const Element* element(ElementKind kind, std::optional<profile::KLineType> type = std::nullopt) const;
  // The element under a point of this widget; -1 for none.
  [[nodiscard]] int elementAt(QPointF point) const;
  [[nodiscard]] const Fit& currentFit() const { return _fit; }
  // Layout passes so far (each resize and each new set of inputs).
  [[nodiscard]] int layoutPasses() const { return _layoutPasses; }

  // The entries a menu button opens, as they are now.
  [[nodiscard]] std::vector<menu::DTMenuItem> menuItems(ElementKind kind) const;
  // A tap on element `index`: an item chooses its period, a button opens its menu.
  void tapElement(int index);
  // The texts of the two right-hand menus in the current locale's chart text set.
  [[nodiscard]] QString restorationText() const;
  [[nodiscard]] static QString displayButtonText();

  [[nodiscard]] hot_keys::SingleHotKeyWidget* restorationHotKey() const { return _restorationHotKey; }
  [[nodiscard]] QWidget* scaleButtons() const { return _scaleButtons; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  void relayout();
  void syncChildren();
  void openMenu(const Element& element);
  void onRestorationHotKey();

  Inputs _inputs;
  Fit _fit;
  std::vector<Element> _elements;
  int _pressed = -1;
  int _layoutPasses = 0;
  hot_keys::SingleHotKeyWidget* _restorationHotKey = nullptr;
  QWidget* _scaleButtons = nullptr;
};

}  // namespace qorvi::module::kline
