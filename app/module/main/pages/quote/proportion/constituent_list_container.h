// The constituent list of the industry and concept page for a market: makes
// its view model once (whether it may load is decided here, from the quote
// permissions of the moment), and after the first frame sets the columns and
// follows the page's selected plate. Refreshed with the group
// "quote/hk/proportionAbout" (the same name for every market).
#pragma once

#include "app/core/enums/market_enums.h"
#include "streams/subscription.h"

#include <QWidget>

namespace qorvi::module::main {

class ConstituentListPage;
class ConstituentListViewModel;

class ConstituentListContainer final : public QWidget {
  Q_OBJECT

public:
  inline static const QString kRefreshGroup = QStringLiteral("quote/hk/proportionAbout");

  explicit ConstituentListContainer(core::MarketType market, QWidget* parent = nullptr);
  ~ConstituentListContainer() override;

  [[nodiscard]] ConstituentListViewModel& model() const { return *_model; }
  [[nodiscard]] ConstituentListPage* page() const;

private:
  void follow();

  ConstituentListViewModel* _model = nullptr;
  streams::Subscription _plates;
};

}  // namespace qorvi::module::main
