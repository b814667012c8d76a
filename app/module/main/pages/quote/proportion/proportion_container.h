// The industry and concept block of a market's overview (Hong Kong under
// "quote/hk", mainland "quote/hs", US "quote/us"): makes the block's view
// model (its four requests go out at once) and reloads it with the group.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QString>
#include <QWidget>

namespace qorvi::module::main {

class ProportionPage;
class ProportionViewModel;

class ProportionContainer final : public QWidget {
  Q_OBJECT

public:
  ProportionContainer(core::MarketType market, QString refreshGroup, QWidget* parent = nullptr);
  ~ProportionContainer() override;

  [[nodiscard]] core::MarketType market() const { return _market; }
  [[nodiscard]] const QString& refreshGroup() const { return _group; }
  [[nodiscard]] ProportionViewModel& model() const { return *_model; }
  [[nodiscard]] ProportionPage* page() const;

private:
  core::MarketType _market;
  QString _group;
  ProportionViewModel* _model = nullptr;
};

}  // namespace qorvi::module::main
