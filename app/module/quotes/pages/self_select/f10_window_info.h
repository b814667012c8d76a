// The company-data window (kind "f10", title "个股资料"): its description, the
// notifier of its latest parameters (security, tab, statement) and the
// creator that reads them from the start arguments.
#pragma once

#include "app/core/window/w_event_handler.h"
#include "app/core/window/window_info.h"
#include "app/quote/models/quote_model.h"

namespace qorvi::module::quotes {

// The quote of a "quote_info" map; one with an empty symbol when it is not one.
[[nodiscard]] quote::QuoteModel f10QuoteFromJson(const Json& quoteJson);

// Hears "f10_params_update" only: stores its three values and notifies.
class F10EventHandler final : public window::WEventHandler {
  Q_OBJECT

public:
  F10EventHandler(quote::QuoteModel quote, int typeIndex, int reportIndex, QObject* parent = nullptr);

  QCoro::Task<void> onEvent(window::WEvent event) override;

  [[nodiscard]] const quote::QuoteModel& quote() const { return _quote; }
  [[nodiscard]] int typeIndex() const { return _typeIndex; }
  [[nodiscard]] int reportIndex() const { return _reportIndex; }

private:
  quote::QuoteModel _quote;
  int _typeIndex;
  int _reportIndex;
};

class F10WindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  F10WindowInfo(int initialIndex, quote::QuoteModel quote, int reportIndex);

  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  [[nodiscard]] std::shared_ptr<window::WEventHandler> eventHandler() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

  [[nodiscard]] int initialIndex() const { return _initialIndex; }
  [[nodiscard]] int reportIndex() const { return _reportIndex; }
  [[nodiscard]] const quote::QuoteModel& quote() const { return _quote; }
  [[nodiscard]] const std::shared_ptr<F10EventHandler>& handler() const { return _handler; }

private:
  int _initialIndex;
  quote::QuoteModel _quote;
  int _reportIndex;
  std::shared_ptr<F10EventHandler> _handler;
};

// "initialIndex" and "reportIndex" as integers (0 when missing), "quote_info"
// as a map (empty when missing).
[[nodiscard]] std::shared_ptr<window::WindowInfo> f10WindowInfoCreator(const Json& arguments);

// Every engine, at start-up.
void registerF10Window();

}  // namespace qorvi::module::quotes
