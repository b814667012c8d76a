// The two order-book cards: the security's price header over its order
// book, with a search field in the title. Both follow the security of their
// link group and publish the security picked in the field and the price of
// a level tapped in the book (a linked trade panel takes it). They differ in
// the field's width, the header's height and how the depth is chosen: the
// horizontal card keeps a depth of its own, the vertical one shows what the
// user's rights allow.
#pragma once

#include "app/module/custom/base/base_card.h"
#include "app/module/custom/card/handicap/handicap_card_view_model.h"
#include "ccview/cc_card_info.h"

#include <QPointer>

namespace qorvi::module::custom {

class HandicapCardBody;
class SecurityCardTitle;

class HandicapCard : public BaseCard<HandicapCardViewModel> {
public:
  // Sets the card's height for the rights of the moment.
  void init(QWidget* context) override;
  void onConfigChanged(const ccview::CCCardConfig& config) override;

  [[nodiscard]] QWidget* buildTitleBar(QWidget* parent) override;
  [[nodiscard]] QWidget* buildContent(QWidget* parent) override;

  [[nodiscard]] ccview::CCLinkTypes publishTypes() const override {
    return {ccview::CCLinkEventType::symbol, ccview::CCLinkEventType::stockPrice};
  }
  [[nodiscard]] ccview::CCLinkTypes listenTypes() const override { return {ccview::CCLinkEventType::symbol}; }
  // The shown security for `symbol`; never a price (a group is never seeded with one).
  [[nodiscard]] std::shared_ptr<const ccview::CCLinkEvent> currentEvent(ccview::CCLinkEventType type) const override;
  void onEvent(const ccview::CCLinkEvent& event) override;

  // The title's pick: shows the security and publishes it, also when it is the one shown.
  void onChoose(const QString& assetId);

  [[nodiscard]] SecurityCardTitle* title() const;
  [[nodiscard]] HandicapCardBody* body() const;

protected:
  HandicapCard(const ccview::CCCardConfig& config, std::shared_ptr<HandicapCardViewModel> viewModel, qreal searchWidth,
               qreal headerHeight);

private:
  qreal _searchWidth;
  qreal _headerHeight;
  QPointer<SecurityCardTitle> _title;
  QPointer<HandicapCardBody> _body;
};

class HandicapHorizontalCard final : public HandicapCard {
public:
  HandicapHorizontalCard(const ccview::CCCardConfig& config, std::shared_ptr<HandicapCardViewModel> viewModel);
};

class HandicapVerticalCard final : public HandicapCard {
public:
  HandicapVerticalCard(const ccview::CCCardConfig& config, std::shared_ptr<HandicapCardViewModel> viewModel);
};

// The card builders of the two types; `permissions`: the quote rights the
// cards follow (the engine's when null).
[[nodiscard]] ccview::CCCardInfo::CardBuilder handicapHorizontalCardBuilder(
    providers::PermissionManager* permissions = nullptr);
[[nodiscard]] ccview::CCCardInfo::CardBuilder handicapVerticalCardBuilder(
    providers::PermissionManager* permissions = nullptr);

}  // namespace qorvi::module::custom
