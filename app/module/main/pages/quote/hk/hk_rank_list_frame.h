// The frame every quote centre ranking list sits in: the painted table
// (row navigation keys, right border, live quotes for the rows in view)
// inside a RefreshContainer of the placement's group whose action reloads the
// first page, and, where the placement has one, the BMP tip bar below it.
// The view model is made once; after the first frame its columns are built
// and, where the placement says so, one BMP quote use is reported.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app_core/view_model/view_model_builder.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace qorvi::module::tables {
class RankList;
class TableBaseViewModelBase;
}  // namespace qorvi::module::tables

namespace qorvi::ui {
class RefreshContainer;
}

namespace qorvi::module::main {

class QuoteBottomBMPTipWidget;

struct RankListFrameOptions {
  QString refreshGroup;
  core::MarketType market = core::MarketType::hk;
  // The tip bar is placed; it shows its text while the market's level is BMP.
  bool bmpTip = false;
  // The tip follows later permission changes (the view model stays as made).
  bool tipFollowsPermission = false;
  bool reportBmpUse = false;
  // A border on the table's right edge (the lists that fill their block have none).
  bool rightBorder = true;
  // A second group the list's reload also joins (none: only `refreshGroup`).
  QString alsoRefreshGroup;
};

class HKRankListFrame : public QWidget {
  Q_OBJECT

public:
  ~HKRankListFrame() override;

  [[nodiscard]] tables::TableBaseViewModelBase* viewModel() const { return _model; }
  [[nodiscard]] tables::RankList* table() const { return _table; }
  [[nodiscard]] ui::RefreshContainer* refreshContainer() const { return _refresh; }
  // Null where the placement has no tip bar.
  [[nodiscard]] QuoteBottomBMPTipWidget* bmpTip() const { return _tip; }
  [[nodiscard]] const RankListFrameOptions& options() const { return _options; }

  // Whether the user's quote level of `market` is BMP now.
  [[nodiscard]] static bool isBMP(core::MarketType market);
  // 20 for a BMP user of Hong Kong quotes, else 50.
  [[nodiscard]] static int hkListPageSize();

protected:
  explicit HKRankListFrame(RankListFrameOptions options, QWidget* parent = nullptr);
  // After the first frame, once the columns are built.
  virtual void onReady() {}

  template <class Model>
  Model& build(std::function<std::shared_ptr<Model>()> make) {
    auto* builder = new view_model::ViewModelBuilder<Model>(
        {
            .create = std::move(make),
            .builder = [this, built = QPointer<QWidget>()](QWidget&, Model& model) mutable -> QWidget* {
              if (!built) built = makeTable(model, [&model] { model.init(); });
              return built.data();
            },
            .reactive = false,
        },
        this);
    Model& model = builder->model();
    place(builder, model);
    return model;
  }

private:
  // The table, and `init` then the BMP use after the first frame that paints
  // its rows (the table covers the builder, which is never painted itself).
  QWidget* makeTable(tables::TableBaseViewModelBase& model, std::function<void()> init);
  void place(QWidget* body, tables::TableBaseViewModelBase& model);
  void ready();

  RankListFrameOptions _options;
  // The view model is the builder's and the widgets are children: all live
  // as long as the frame.
  tables::TableBaseViewModelBase* _model = nullptr;
  tables::RankList* _table = nullptr;
  ui::RefreshContainer* _refresh = nullptr;
  QuoteBottomBMPTipWidget* _tip = nullptr;
};

}  // namespace qorvi::module::main
