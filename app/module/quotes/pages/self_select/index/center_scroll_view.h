// The self-select centre column of one stock-market security: the top bar,
// the K-line area taking the free height, and the bottom area (284 high, or
// its 32-high strip while folded) with the fold button and the tab strip
// over the panel of the selected tab. Made anew for every new symbol, so it
// starts on the first tab.
#pragma once

#include "app/quote/models/assets_info.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace qorvi::ui {
class FoldIcon;
}
namespace qorvi::module::kline {
class KLine;
}

namespace qorvi::module::quotes {

class BottomTabBar;
class CenterTopBar;
class SelfSelectViewModel;

class CenterScrollView final : public QWidget {
  Q_OBJECT

public:
  CenterScrollView(quote::AssetsInfo info, SelfSelectViewModel& model, QWidget* parent = nullptr);
  ~CenterScrollView() override;

  // The constituent panel of an index or plate, from the composition root
  // (its list model belongs to the quote centre).
  using ConstituentPanelBuilder = std::function<QWidget*(const QString& symbol, QWidget* parent)>;
  static void setConstituentPanelBuilder(ConstituentPanelBuilder builder);

  // Whether the warrant tab and panel are present for `symbol` in `market`.
  [[nodiscard]] static bool isShowWarrant(const QString& symbol, core::MarketType market);

  [[nodiscard]] const quote::AssetsInfo& info() const { return _info; }
  [[nodiscard]] int selectedTab() const { return _selected; }
  [[nodiscard]] CenterTopBar* topBar() const { return _top; }
  [[nodiscard]] kline::KLine* kLine() const { return _kline; }
  [[nodiscard]] BottomTabBar* tabBar() const { return _tabs; }
  [[nodiscard]] ui::FoldIcon* bottomFold() const { return _fold; }
  // The panel of the selected tab; null while the bottom area is folded.
  [[nodiscard]] QWidget* panel() const { return _panel; }
  // The panels in tab order, as the strip's labels.
  enum class Panel { constituents, fundFlows, warrants, news, notice, research };
  [[nodiscard]] static std::vector<Panel> panels(bool indexOrPlate, bool showWarrant);
  [[nodiscard]] QRect klineRect() const;
  [[nodiscard]] QRect bottomRect() const;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void place();
  void onModelChanged();
  void syncHotKeys();
  void selectTab(int index);
  // Builds the selected tab's panel while the bottom area shows, and
  // discards the one that was there.
  void buildPanel();
  [[nodiscard]] QWidget* makePanel(Panel panel);

  quote::AssetsInfo _info;
  SelfSelectViewModel& _model;
  int _selected = 0;
  bool _bottomShown = true;
  CenterTopBar* _top = nullptr;
  kline::KLine* _kline = nullptr;
  BottomTabBar* _tabs = nullptr;
  ui::FoldIcon* _fold = nullptr;
  QPointer<QWidget> _panel;
};

}  // namespace qorvi::module::quotes
