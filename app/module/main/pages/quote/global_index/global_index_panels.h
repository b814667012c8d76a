// The three panels of the global index tab: Hong Kong (one row of three
// index cards), mainland (two rows of three) and US (a column of three index
// ETFs). Each panel has its own refresh group; its refresh button, shown
// while the pointer is over the panel, refreshes that group without waiting
// and reports the BMP use of the panel's market.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/main/pages/quote/components/overview_type.h"

#include <QString>
#include <QWidget>
#include <vector>

namespace qorvi::ui {
class TitlePanel;
}

namespace qorvi::module::main {

class KLineOverviewContainer;

struct GlobalIndexCard {
  QString symbol;
  OverviewType type;
};

struct GlobalIndexPanelSpec {
  QString title;
  QString refreshGroup;
  core::MarketType market;
  // Rows of cards, top to bottom.
  std::vector<std::vector<GlobalIndexCard>> rows;
};

class GlobalIndexPanel : public QWidget {
  Q_OBJECT

public:
  [[nodiscard]] const GlobalIndexPanelSpec& spec() const { return _spec; }
  [[nodiscard]] ui::TitlePanel* panel() const { return _panel; }
  [[nodiscard]] const std::vector<KLineOverviewContainer*>& cards() const { return _cards; }
  // The refresh button's action.
  void refresh();

protected:
  explicit GlobalIndexPanel(GlobalIndexPanelSpec spec, QWidget* parent = nullptr);

private:
  GlobalIndexPanelSpec _spec;
  ui::TitlePanel* _panel = nullptr;
  std::vector<KLineOverviewContainer*> _cards;
};

class HKIndexs final : public GlobalIndexPanel {
  Q_OBJECT

public:
  inline static const QString kRefreshGroup = QStringLiteral("quote_global_hk");
  explicit HKIndexs(QWidget* parent = nullptr);
};

class HSIndexs final : public GlobalIndexPanel {
  Q_OBJECT

public:
  inline static const QString kRefreshGroup = QStringLiteral("quote_global_hs");
  explicit HSIndexs(QWidget* parent = nullptr);
};

class USIndexs final : public GlobalIndexPanel {
  Q_OBJECT

public:
  inline static const QString kRefreshGroup = QStringLiteral("quote_global_us");
  explicit USIndexs(QWidget* parent = nullptr);
};

}  // namespace qorvi::module::main
