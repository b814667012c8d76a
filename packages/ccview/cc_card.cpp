#include "ccview/cc_card.h"

#include "ccview/cc_card_controller.h"
#include "ccview/cc_layout.h"

namespace qorvi::ccview {

CCCard::~CCCard() = default;

void CCCard::init(QWidget* /*context*/) {}

void CCCard::dispose() {}

void CCCard::onConfigChanged(const CCCardConfig& config) { _config = config; }

void CCCard::updateConfig(const QWidget* context, const CCCardConfig& config, bool rebuild) {
  if (const auto controller = CCLayout::ctr(context)) controller->onConfigChange(config, rebuild);
}

QWidget* CCCard::buildContainer(QWidget* parent, const ColumnBuilder& column) { return column(parent); }

}  // namespace qorvi::ccview
