// The finance tab of one security: key indicators, revenue composition and
// the statement summary stacked in one column over one FinanceModel. The
// host scrolls it (a sliver host puts it in a box). While any part of it is
// visible its loadData is the host page's refresh action; it registers its
// content for image capture under 5000 when the host offers a controller.
//
// Every store change marks the tab for one rebuild on the next loop turn, so
// answers that arrive together cost one pass; a rebuild only brings the
// panels up to date (a chart is built again only when its points changed).
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/utils/finance/finance_model.h"
#include "app_core/view_model/base_state.h"

#include <QCoro/QCoroTask>
#include <memory>

namespace qorvi::ui {
class CaptureDetector;
class RefreshContainer;
}  // namespace qorvi::ui

namespace qorvi::module::finance {

class Baobiao;
class Gouchen;
class Zhibiao;

inline constexpr int kFinanceCaptureIndex = 5000;

class Finance final : public view_model::BaseState {
  Q_OBJECT

public:
  explicit Finance(QString symbol, QWidget* parent = nullptr);
  ~Finance() override;

  // The five fetches at once; true when none failed.
  QCoro::Task<bool> loadData();
  // Another security for the same tab: every value back to a new tab's,
  // every panel loading, a fresh load; the old security's answers in flight
  // change nothing. The panels are kept within a market (another market
  // builds them anew: their units differ). The same symbol changes nothing.
  void setSymbol(const QString& symbol);

  [[nodiscard]] const QString& symbol() const { return _symbol; }
  [[nodiscard]] core::MarketType market() const { return _market; }
  [[nodiscard]] FinanceModel* model() const { return _model.get(); }
  [[nodiscard]] Zhibiao* zhibiao() const { return _zhibiao; }
  [[nodiscard]] Gouchen* gouchen() const { return _gouchen; }
  [[nodiscard]] Baobiao* baobiao() const { return _baobiao; }
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }
  [[nodiscard]] ui::CaptureDetector* captureRegion() const { return _capture; }
  // Rebuild passes so far (tests and benches).
  [[nodiscard]] int rebuildCount() const { return _rebuilds; }

protected:
  void rebuild() override;
  void showEvent(QShowEvent* event) override;

private:
  void build();

  QString _symbol;
  core::MarketType _market;
  std::unique_ptr<FinanceModel> _model;
  QWidget* _column = nullptr;
  Zhibiao* _zhibiao = nullptr;
  Gouchen* _gouchen = nullptr;
  Baobiao* _baobiao = nullptr;
  ui::RefreshContainer* _refresh = nullptr;
  ui::CaptureDetector* _capture = nullptr;
  int _rebuilds = 0;
};

}  // namespace qorvi::module::finance
