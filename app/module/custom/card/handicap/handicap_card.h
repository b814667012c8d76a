// The two order-book cards: the security's price header over its order
// book, with a search field in the title. Both follow the security of their
// link group and publish the security picked in the field and the price of
// a level tapped in the book (a linked trade panel takes it). They differ in
// the field's width, the header's height and how the depth is chosen: the
// horizontal card keeps a depth of its own, the vertical one shows what the
// user's rights allow.
#pragma once

#include "app/module/custom/base/security_card.h"
#include "app/module/custom/card/handicap/handicap_card_view_model.h"
#include "ccview/cc_card_info.h"

#include <QPointer>

namespace qorvi::module::custom {

class HandicapCardBody;

class HandicapCard : public SecurityCard<HandicapCardViewModel> {
public:
  // Sets the card's height for the rights of the moment.
  void init(QWidget* context) override;

  [[nodiscard]] QWidget* buildTitleBar(QWidget* parent) override;
  [[nodiscard]] QWidget* buildContent(QWidget* parent) override;

  [[nodiscard]] ccview::CCLinkTypes publishTypes() const override {
    return {ccview::CCLinkEventType::symbol, ccview::CCLinkEventType::stockPrice};
  }
  // The current event is never a price: a group is never seeded with one.
  void onEvent(const ccview::CCLinkEvent& event) override;

  // The title's pick: shows the security and publishes it, also when it is the one shown.
  void onChoose(const QString& assetId);

  [[nodiscard]] HandicapCardBody* body() const;

protected:
  HandicapCard(const ccview::CCCardConfig& config, std::shared_ptr<HandicapCardViewModel> viewModel, qreal searchWidth,
               qreal headerHeight);

private:
  qreal _searchWidth;
  qreal _headerHeight;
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
