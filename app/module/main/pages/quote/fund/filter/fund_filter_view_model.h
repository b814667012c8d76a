// The fund screener of the quote centre's fund tab: six groups of options
// (type, risk, currency, dividend, age, company) that make a FundFilterParam,
// one "/fundInfo/basic" request per confirmed filter answering every match,
// a local stable sort, and the columns (the seven-day yield only for money
// market funds alone). Options change only the choices; the table follows on
// confirm, refresh, a board change, a reset or a page jump. The rows take no
// quote pushes.
#pragma once

#include "app/core/controller/page_event.h"
#include "app/core/enums/filter_enums.h"
#include "app/module/main/pages/quote/fund/filter/fund_basic_info.h"
#include "app/module/main/pages/quote/fund/filter/fund_filter_param.h"
#include "app/module/utils/tables/table/table_base_view_model.h"
#include "app/providers/l10n/l10n.h"
#include "streams/subscription.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <optional>
#include <vector>

namespace qorvi::module::main {

using core::MultiChoiceState;

struct FundFilterOption {
  QString key;
  // The catalogue label; none for a company, whose label is its name.
  std::optional<l10n::Msg> labelKey;
  MultiChoiceState state = MultiChoiceState::inactive;

  [[nodiscard]] QString label() const { return labelKey ? l10n::L10n::text(*labelKey) : key; }
  [[nodiscard]] bool isActive() const { return state == MultiChoiceState::active; }
};

// One group's options in display order; "ALL" first.
using FundFilterGroup = std::vector<FundFilterOption>;

class FundFilterViewModel final : public tables::TableBaseViewModel<FundBasicInfo> {
  Q_OBJECT

public:
  enum Group { fundType = 0, riskLevel, currency, distribution, age, company, groupCount };
  static constexpr int maxExpandDataLength = 15;
  inline static const QString kAll = QStringLiteral("ALL");
  inline static const QString kCompanyExpandKey = QStringLiteral("company");
  inline static const QString kDefaultSortField = QStringLiteral("return1Day");
  inline static const QString kCompanyLanguage = QStringLiteral("zh_hk");

  // Sends the first request with the default filter at once.
  explicit FundFilterViewModel(QObject* parent = nullptr);
  ~FundFilterViewModel() override;

  // After the first frame: the company request (then the page-jump listener),
  // the option groups, the columns. Completes when the listener is in place.
  QCoro::Task<void> init();
  QCoro::Task<void> fetchFundsCompanies();
  // Cancels the page-jump listener.
  void dispose();

  [[nodiscard]] std::vector<FundBasicInfo> localSort(std::vector<FundBasicInfo> rows) const;
  // Rows in the order `sort` asks for: stable ascending by the field (none as
  // 0), reversed for descending; server order when unsorted or for a field
  // no column sorts by.
  [[nodiscard]] static std::vector<FundBasicInfo> localSort(std::vector<FundBasicInfo> rows,
                                                            const tables::RankSortInfo& sort);
  // The same order written into `into`, whose storage is reused.
  static void localSortInto(const std::vector<FundBasicInfo>& rows, const tables::RankSortInfo& sort,
                            std::vector<FundBasicInfo>& into);
  QCoro::Task<void> sort(QString field) override;
  [[nodiscard]] static std::vector<Column> getColumns(const FundFilterParam& param);
  QCoro::Task<void> updateColumnsAndFetchList();

  void updateFilter(int groupIndex, const QString& key);
  [[nodiscard]] FundFilterParam getFilterParam() const;
  [[nodiscard]] QStringList filterChoiceToFilterParam(int groupIndex) const;
  QCoro::Task<void> updateFilterData(FundFilterParam param);
  QCoro::Task<void> resetFilter();
  void toggleFilter();
  void toggleFilterExpand(const QString& key, bool expanded);
  // A board row tap: "0" is every fund, any other text its board code.
  QCoro::Task<void> selectBoard(const QString& key);
  // Applies a fund quote page event (ignores every other event).
  void applyPageEvent(const controller::PageEventPtr& event);

  [[nodiscard]] FundFilterParam filterParams() const { return _filterParam.value_or(FundFilterParam{}); }
  [[nodiscard]] const std::vector<FundFilterGroup>& filterGroups() const { return _groups; }
  [[nodiscard]] const QMap<QString, l10n::Msg>& boardMap() const { return _boardMap; }
  // "0" while no board is in force, else "1".
  [[nodiscard]] QString selectedBoardKey() const { return filterParams().boardCode ? QStringLiteral("1") : QStringLiteral("0"); }
  [[nodiscard]] const QHash<QString, bool>& expandFlags() const { return _expandFlags; }
  [[nodiscard]] const QMap<QString, QStringList>& companiesByLanguage() const { return _companies; }
  [[nodiscard]] const std::vector<FundBasicInfo>& allRows() const { return _allRows; }
  [[nodiscard]] bool isFilterShown() const { return _filterShown; }
  [[nodiscard]] bool hasPageJumpListener() const { return _pageJumpSubscription.active(); }

  [[nodiscard]] QString getItemSymbol(int row) const override;
  [[nodiscard]] QString getItemISIN(int row) const;
  void onItemDoubleTap(tables::BuildContext context, int index) override;
  [[nodiscard]] std::vector<menu::DTMenuItem> getMenuData(tables::BuildContext context, int index) override;
  [[nodiscard]] std::vector<core::MessageReqCmd> subscribeCommands() const override { return {}; }

  // "/fundInfo/fundCompany"'s payload: each language's names (a value that
  // is not a list becomes its one text).
  [[nodiscard]] static QMap<QString, QStringList> readCompanies(const Json& payload);
  // "/fundInfo/basic"'s payload: its rows in server order.
  [[nodiscard]] static std::vector<FundBasicInfo> readFunds(const Json& payload);

protected:
  QCoro::Task<ApplyPage> loadPage(PageRequest request) override;
  QCoro::Task<std::optional<Page>> requestPage(PageRequest request) override;

private:
  void _initFilterData();
  void _initPageJump();
  void fillCompanyGroup();
  void resort();

  std::optional<FundFilterParam> _filterParam;
  std::vector<FundFilterGroup> _groups;
  QMap<QString, l10n::Msg> _boardMap;
  QHash<QString, bool> _expandFlags;
  QMap<QString, QStringList> _companies;
  std::vector<FundBasicInfo> _allRows;
  bool _filterShown = true;
  streams::Subscription _pageJumpSubscription;
};

}  // namespace qorvi::module::main
