// The order-book window's description (kind "stock_handicap"): its title, the
// page for the symbol of its start arguments, the quote permissions it
// offers and the groups other windows may call in it.
#pragma once

#include "app/core/window/w_method_group.h"
#include "app/core/window/window_info.h"

namespace qorvi::module::quotes {

// Defines no methods: every call is answered with null.
class StockHandicapMethodGroup final : public window::WMethodGroup {
public:
  inline static const QString kGroup = QStringLiteral("stock_handicap");
  [[nodiscard]] QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;
};

class StockHandicapWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  explicit StockHandicapWindowInfo(QString symbol);

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QCoro::Task<void> initBeforeRunApp() override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

private:
  QString _symbol;
  window::MethodGroupTable _groups;
};

[[nodiscard]] std::shared_ptr<window::WindowInfo> stockHandicapWindowInfoCreator(const Json& arguments);
// Registers "stock_handicap" with this engine's window manager.
void registerStockHandicapWindow();

}  // namespace qorvi::module::quotes
