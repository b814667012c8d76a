// One market row of the bottom bar: the market button with its menu (a
// market, or automatic rotation), then the market's three index securities.
// Their quote strips come from the chart feature's factory; until one is
// registered each shows its symbol.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/module/main/pages/desktop_main_layout/bottom_bar/bottom_bar_view_model.h"

#include <QStringList>
#include <QWidget>
#include <functional>

namespace qorvi::menu {
class MenuDialogContainer;
}

namespace qorvi::module::main {

struct AreaInfo {
  MarketArea area;
  QString flag;
  QStringList symbols;
  core::AssetTargetType targetType;

  [[nodiscard]] static const AreaInfo& of(MarketArea area);
  [[nodiscard]] QString marketName(const QWidget* context) const;
};

class MarketInfoWidget final : public QWidget {
  Q_OBJECT

public:
  using QuoteStripFactory = std::function<QWidget*(const QString& symbol, core::AssetTargetType type)>;
  // The quote strip of a security, for every row built from now on.
  static void registerQuoteStrip(QuoteStripFactory factory);
  // The registered strip of a security, or its symbol while none is.
  [[nodiscard]] static QWidget* makeQuoteStrip(const QString& symbol, core::AssetTargetType type);

  MarketInfoWidget(MarketArea area, BottomBarViewModel& viewModel, QWidget* parent = nullptr);

  [[nodiscard]] MarketArea area() const { return _area; }
  [[nodiscard]] menu::MenuDialogContainer& menu() const { return *_menu; }

private:
  void refreshMenu();

  MarketArea _area;
  BottomBarViewModel& _viewModel;
  menu::MenuDialogContainer* _menu;
};

}  // namespace qorvi::module::main
