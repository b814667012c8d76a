// The cost bar over the bottom of the subscription form: the Next button,
// the total, and the amount panel that unfolds above the bar over 200 ms
// while the rest of the page is tinted. The bar computes nothing: every
// figure is the view model's offering info, rounded only as shown.
//
// It lies over the whole form; collapsed, only the bar takes the mouse.
#pragma once

#include <QRectF>
#include <QStaticText>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::ui {
class QORVButton;
}

namespace qorvi::module::ipo {

class IpoOfferViewModel;

class BottomNext final : public QWidget {
  Q_OBJECT

public:
  struct PanelRow {
    enum class Kind { title, value, divider };
    Kind kind = Kind::value;
    QString label;
    QString value;
    bool indented = false;
  };

  BottomNext(IpoOfferViewModel& vm, std::function<void()> onNext, QWidget* parent);
  ~BottomNext() override;

  [[nodiscard]] bool expanded() const { return _expanded; }
  // Flips the panel; animated unless told otherwise (tests, benches).
  void updateSize(bool animate = true);
  // The button takes no tap while the page's next step runs.
  void setNextBusy(bool busy);

  [[nodiscard]] ui::QORVButton* nextButton() const { return _next; }
  // "总费用:  3,635.28 HKD", "--" without an offering info or a known total.
  [[nodiscard]] QString totalText() const;
  // Built once per change of the offering info or the locale.
  [[nodiscard]] const std::vector<PanelRow>& panelRows() const { return _rows; }
  [[nodiscard]] QRectF barRect() const;
  [[nodiscard]] QRectF panelRect() const;
  [[nodiscard]] QRectF totalRect() const;
  [[nodiscard]] qreal panelNaturalHeight() const { return _naturalHeight; }
  // What a new offering info repaints: the panel, its divider and the bar;
  // the tinted page above keeps its pixels.
  [[nodiscard]] QRect figuresRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  void refresh();
  void rebuildRows();
  void place();
  void applyMask();
  [[nodiscard]] qreal panelHeightNow() const;

  IpoOfferViewModel& _vm;
  std::function<void()> _onNext;
  ui::QORVButton* _next = nullptr;
  bool _expanded = false;
  bool _busy = false;
  std::unique_ptr<animation::AnimationController> _panel;
  std::vector<PanelRow> _rows;
  // The rows' texts laid out once per change, so a repaint only draws them.
  struct RowTexts {
    QStaticText label;
    QStaticText value;
  };
  std::vector<RowTexts> _rowTexts;
  qreal _naturalHeight = 0;
  QString _total;
};

}  // namespace qorvi::module::ipo
