#include "app/module/custom/base/base_card_view_model.h"

#include "ccview/cc_card_controller.h"
#include "ccview/cc_layout.h"

namespace qorvi::module::custom {

CardViewModel::CardViewModel(ccview::CCCardConfig config)
    : _refreshProvider(std::make_unique<providers::RefreshProvider>()), _config(std::move(config)) {}

CardViewModel::~CardViewModel() = default;

void CardViewModel::pushConfig(bool rebuild) {
  if (_records.isClosed()) return;
  _records.add(CardRecordChange{_config, rebuild});
}

void CardViewModel::updateConfig(const QWidget* context, const ccview::CCCardConfig& config) {
  if (const auto controller = ccview::CCLayout::ctr(context)) controller->onConfigChange(config);
}

QCoro::Task<void> CardViewModel::refresh() {
  QCoro::Task<void> running = _refreshProvider->refresh();
  co_await std::move(running);
}

void CardViewModel::onConfigChanged(ccview::CCCardConfig config) {
  config.groupId = _config.groupId;
  _config = std::move(config);
}

void CardViewModel::dispose() {
  if (_disposed) return;
  _disposed = true;
  _records.close();
  ChangeNotifier::dispose();
}

}  // namespace qorvi::module::custom
