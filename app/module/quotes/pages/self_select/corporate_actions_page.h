// The corporate-action tabs: one plain table each in an area of the tab's
// width (dividends 679, buy-backs 708 for Hong Kong and 446 otherwise,
// splits 678); a failed load leaves the area blank.
#pragma once

#include "app/quote/models/quote_model.h"
#include "app/widgets/table/qorv_table_config.h"

#include <QDate>
#include <QWidget>
#include <functional>

namespace qorvi::module::profiles {
class ProfilesPageModel;
}
namespace qorvi::table {
class QorvTable;
}
namespace qorvi::ui {
class StatusContainer;
}

namespace qorvi::module::quotes {

class CorporateActionsViewModel;
class ProfitPayoutViewModel;
class CompanyBuyViewModel;
class SplitJointViewModel;

// "yyyy/MM/dd" of today (local, the default clock): an event without a date.
[[nodiscard]] QString f10Today();
// A record's date in the same "yyyy/MM/dd"; any other text as it is.
[[nodiscard]] QString f10Date(const QString& text);

class CorporateActionsPage : public QWidget {
  Q_OBJECT

public:
  using Config = std::function<table::QorvTableConfig(const QWidget* context)>;

  CorporateActionsPage(CorporateActionsViewModel* model, qreal areaWidth, Config config, QWidget* parent = nullptr);

  [[nodiscard]] ui::StatusContainer* status() const { return _status; }
  [[nodiscard]] table::QorvTable* table() const;
  [[nodiscard]] qreal areaWidth() const { return _areaWidth; }

private:
  qreal _areaWidth;
  ui::StatusContainer* _status;
};

class ProfitPayoutPage final : public CorporateActionsPage {
  Q_OBJECT

public:
  static constexpr qreal kAreaWidth = 679;
  static constexpr qreal kRowHeight = 52;
  explicit ProfitPayoutPage(ProfitPayoutViewModel* model, QWidget* parent = nullptr);
  [[nodiscard]] static table::QorvTableConfig tableConfig(const CorporateActionsViewModel& model, const QWidget* context);
  [[nodiscard]] static QString cellText(const Json& row, int column);
};

class CompanyBuyPage final : public CorporateActionsPage {
  Q_OBJECT

public:
  static constexpr qreal kHongKongWidth = 708;
  static constexpr qreal kOtherWidth = 446;
  static constexpr qreal kRowHeight = 28;
  explicit CompanyBuyPage(CompanyBuyViewModel* model, QWidget* parent = nullptr);
  [[nodiscard]] static table::QorvTableConfig tableConfig(const CompanyBuyViewModel& model, const QWidget* context);
  [[nodiscard]] static QString cellText(const Json& row, int column);
};

class SplitJointPage final : public CorporateActionsPage {
  Q_OBJECT

public:
  static constexpr qreal kAreaWidth = 678;
  static constexpr qreal kRowHeight = 38;
  explicit SplitJointPage(SplitJointViewModel* model, QWidget* parent = nullptr);
  [[nodiscard]] static table::QorvTableConfig tableConfig(const CorporateActionsViewModel& model, const QWidget* context);
  [[nodiscard]] static QString cellText(const Json& row, int column);
};

class ProfitPayoutContainer final : public QWidget {
  Q_OBJECT

public:
  ProfitPayoutContainer(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QWidget* parent = nullptr);
  [[nodiscard]] ProfitPayoutViewModel* model() const { return _model; }
  [[nodiscard]] ProfitPayoutPage* page() const { return _page; }

private:
  ProfitPayoutViewModel* _model;
  ProfitPayoutPage* _page;
};

class CompanyBuyContainer final : public QWidget {
  Q_OBJECT

public:
  CompanyBuyContainer(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QWidget* parent = nullptr);
  [[nodiscard]] CompanyBuyViewModel* model() const { return _model; }
  [[nodiscard]] CompanyBuyPage* page() const { return _page; }

private:
  CompanyBuyViewModel* _model;
  CompanyBuyPage* _page;
};

class SplitJointContainer final : public QWidget {
  Q_OBJECT

public:
  SplitJointContainer(profiles::ProfilesPageModel& pageModel, quote::QuoteModel quote, QWidget* parent = nullptr);
  [[nodiscard]] SplitJointViewModel* model() const { return _model; }
  [[nodiscard]] SplitJointPage* page() const { return _page; }

private:
  SplitJointViewModel* _model;
  SplitJointPage* _page;
};

}  // namespace qorvi::module::quotes
