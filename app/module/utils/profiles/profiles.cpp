#include "app/module/utils/profiles/profiles.h"

#include "app/config/statistic/self_select_tab_event.h"
#include "app/core/enums/market_enums.h"
#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/quotes/quote_window_openers.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/cache/cache_manager.h"
#include "app/widgets/capture/capture_controller.h"
#include "async/spawn.h"
#include "state/provider_scope.h"

#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace qorvi::module::profiles {

namespace {

const QString kTabDash = QStringLiteral("--");

// What a block fetches; the ETF and warrant blocks share the basic data.
enum class FetchKind { company, holders, dividends, repurchases, splits, basic, bond };

FetchKind fetchKindOf(ProfileBlock block) {
  switch (block) {
    case ProfileBlock::company: return FetchKind::company;
    case ProfileBlock::holders: return FetchKind::holders;
    case ProfileBlock::dividends: return FetchKind::dividends;
    case ProfileBlock::repurchases: return FetchKind::repurchases;
    case ProfileBlock::splits: return FetchKind::splits;
    case ProfileBlock::etfBasic:
    case ProfileBlock::etfStyle:
    case ProfileBlock::warrantBasic: return FetchKind::basic;
    case ProfileBlock::bondBasic: return FetchKind::bond;
  }
  return FetchKind::company;
}

QString tabDecimalText(double value) {
  if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) {
    return QString::number(static_cast<qint64>(value));
  }
  return QString::number(value, 'g', 15);
}

const Json& tabMember(const Json& record, const char* key) {
  static const Json null;
  if (!record.is_object()) return null;
  const auto it = record.find(key);
  return it == record.end() ? null : *it;
}

// A text column: a text as sent, a number as its decimal text, else `dash`.
QString tabTextOf(const Json& record, const char* key, const QString& dash = kTabDash) {
  const Json& v = tabMember(record, key);
  if (v.is_string()) return QString::fromStdString(v.get<std::string>());
  if (v.is_number()) return tabDecimalText(v.get<double>());
  return dash;
}

// A number column: a number, or a text that reads as one, formatted; any
// other text as sent; "--" when missing or empty.
QString tabNumberOf(const Json& record, const char* key, const std::function<QString(double)>& format) {
  const Json& v = tabMember(record, key);
  if (v.is_number()) return format(v.get<double>());
  if (v.is_string()) {
    const QString text = QString::fromStdString(v.get<std::string>()).trimmed();
    if (text.isEmpty()) return kTabDash;
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? format(number) : text;
  }
  return kTabDash;
}

std::function<QString(double)> tabAmount(bool keepTailZero) {
  core::AmountFormatter::Options o;
  o.floatDigits = 2;
  o.keepTailZero = keepTailZero;
  return [f = core::AmountFormatter(o)](double v) { return f.format(v); };
}

std::function<QString(double)> tabRawPercent() {
  core::PercentFormatter::PercentOptions o;
  o.mulFactor = false;
  return [f = core::PercentFormatter(o)](double v) { return f.format(v); };
}

// The first `n` records of a list.
std::vector<Json> tabFirstOf(const Json& list, std::size_t n) {
  std::vector<Json> out;
  if (!list.is_array()) return out;
  for (const Json& r : list) {
    if (out.size() == n) break;
    out.push_back(r);
  }
  return out;
}

bool tabIsUs(const QString& symbol) { return core::SymbolUtils::market(symbol) == core::MarketType::us; }

}  // namespace

Profiles::Profiles(QString assetId, core::AssetTargetType targetType, QWidget* parent)
    : QWidget(parent), _assetId(std::move(assetId)), _targetType(targetType),
      _model(std::make_unique<ProfilesPageModel>()) {
  state::ProviderScope::of(this).provide<ProfilesPageModel>(_model.get());
  auto* column = new QWidget;
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 0, 0, 0);
  columnLayout->setSpacing(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  ui::CaptureDetector::Options capture;
  capture.index = kCaptureIndex;
  capture.controller = parent ? ui::CaptureController::of(parent) : nullptr;
  _capture = new ui::CaptureDetector(column, capture);
  layout->addWidget(_capture);
  _kinds = blocksFor(_assetId, _targetType);
  for (InfoBlock* block : getDelegateChildren()) {
    columnLayout->addWidget(block);
    _blocks.push_back(block);
  }
  for (const ProfileBlock kind : _kinds) _builtFrom.push_back(sourceOf(kind));
  // Shanghai and Shenzhen stocks show an empty box in place of the splits.
  columnLayout->addStretch(1);
  connect(_model.get(), &state::ChangeNotifier::changed, this, [this] {
    // One rebuild for the several states answers set in one turn.
    if (_refreshPending) return;
    _refreshPending = true;
    QTimer::singleShot(0, this, [this] {
      _refreshPending = false;
      refreshContents();
    });
  });
}

Profiles::~Profiles() {
  // The blocks go before the model they read.
  for (InfoBlock* b : _blocks) delete b;
  _blocks.clear();
}

void Profiles::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  ui::CaptureDetector::Options capture;
  capture.index = kCaptureIndex;
  capture.controller = ui::CaptureController::of(this);
  _capture->updateOptions(capture);
}

std::vector<InfoBlock*> Profiles::getDelegateChildren() {
  std::vector<InfoBlock*> out;
  for (const ProfileBlock kind : _kinds) {
    switch (kind) {
      case ProfileBlock::company: out.push_back(gongSiJianJie()); break;
      case ProfileBlock::holders: out.push_back(zhuYaoGuDong()); break;
      case ProfileBlock::dividends: out.push_back(fenHongSongZhuan()); break;
      case ProfileBlock::repurchases: out.push_back(gongSiHuiGuo()); break;
      case ProfileBlock::splits: out.push_back(chaiGuHeGu()); break;
      case ProfileBlock::etfBasic: out.push_back(jiBenZiLiao()); break;
      case ProfileBlock::etfStyle: out.push_back(touZiFengGe()); break;
      case ProfileBlock::warrantBasic: out.push_back(woLuJiBenZiLiao()); break;
      case ProfileBlock::bondBasic: out.push_back(zhaiQuanJiBenZiLiao()); break;
    }
  }
  return out;
}

InfoBlock* Profiles::makeBlock(ProfileBlock kind, QString title) {
  InfoBlock::Options o;
  o.fetchData = [this, kind]() { return fetchShared(kind); };
  o.moreText = l10n::L10n{}.quotes_profiles_brief_look_detail();
  o.title = std::move(title);
  if (f10Page(kind)) o.onMore = [this, kind, title = o.title] { onMore(kind, title); };
  return new InfoBlock(std::move(o), contentOf(kind));
}

InfoBlock* Profiles::gongSiJianJie() {
  return makeBlock(ProfileBlock::company, l10n::L10n{}.quotes_profiles_company_profile());
}
InfoBlock* Profiles::zhuYaoGuDong() {
  return makeBlock(ProfileBlock::holders, l10n::L10n{}.quotes_profiles_brief_main_share());
}
InfoBlock* Profiles::fenHongSongZhuan() {
  return makeBlock(ProfileBlock::dividends, l10n::L10n{}.quotes_profiles_brief_profit_payout());
}
InfoBlock* Profiles::gongSiHuiGuo() {
  return makeBlock(ProfileBlock::repurchases, l10n::L10n{}.quotes_profiles_brief_company_buy());
}
InfoBlock* Profiles::chaiGuHeGu() {
  return makeBlock(ProfileBlock::splits, l10n::L10n{}.quotes_profiles_brief_split_joint());
}
InfoBlock* Profiles::jiBenZiLiao() {
  return makeBlock(ProfileBlock::etfBasic, l10n::L10n{}.quotes_profiles_brief_basic_data());
}
InfoBlock* Profiles::touZiFengGe() {
  return makeBlock(ProfileBlock::etfStyle, l10n::L10n{}.quotes_profiles_brief_lay_out_style());
}
InfoBlock* Profiles::woLuJiBenZiLiao() {
  return makeBlock(ProfileBlock::warrantBasic, l10n::L10n{}.quotes_profiles_brief_basic_data());
}
InfoBlock* Profiles::zhaiQuanJiBenZiLiao() {
  return makeBlock(ProfileBlock::bondBasic, l10n::L10n{}.quotes_profiles_brief_basic_data());
}

std::vector<ProfileBlock> Profiles::blocksFor(const QString& assetId, core::AssetTargetType type) {
  using core::AssetTargetType;
  switch (type) {
    case AssetTargetType::warrant: return {ProfileBlock::warrantBasic};
    case AssetTargetType::etf: return {ProfileBlock::etfBasic, ProfileBlock::etfStyle, ProfileBlock::dividends};
    case AssetTargetType::bond: return {ProfileBlock::bondBasic};
    default: break;
  }
  if (tabIsUs(assetId)) {
    return {ProfileBlock::company, ProfileBlock::holders, ProfileBlock::dividends, ProfileBlock::splits};
  }
  std::vector<ProfileBlock> out{ProfileBlock::company, ProfileBlock::holders, ProfileBlock::dividends,
                                ProfileBlock::repurchases};
  const QString suffix = core::SymbolUtils::marketAbbr(assetId).toUpper();
  if (suffix != u"SZ" && suffix != u"SH") out.push_back(ProfileBlock::splits);
  return out;
}

InfoBlock* Profiles::block(ProfileBlock kind) const {
  for (std::size_t i = 0; i < _kinds.size(); ++i) {
    if (_kinds[i] == kind) return _blocks[i];
  }
  return nullptr;
}

std::optional<int> Profiles::f10Page(ProfileBlock kind) {
  switch (kind) {
    case ProfileBlock::company: return 2;
    case ProfileBlock::holders: return 3;
    case ProfileBlock::dividends: return 4;
    case ProfileBlock::repurchases: return 5;
    case ProfileBlock::splits: return 6;
    default: return std::nullopt;
  }
}

QCoro::Task<bool> Profiles::loadData() {
  std::vector<FetchKind> seen;
  for (const ProfileBlock kind : _kinds) {
    const FetchKind f = fetchKindOf(kind);
    if (std::find(seen.begin(), seen.end(), f) != seen.end()) continue;
    seen.push_back(f);
    // Not awaited: the tab answers at once.
    async::spawn(fetchShared(kind));
  }
  co_return true;
}

QCoro::Task<std::optional<LoadStatus>> Profiles::fetchShared(ProfileBlock kind) {
  const auto index = static_cast<std::size_t>(fetchKindOf(kind));
  if (!_running[index] || _running[index]->isCompleted()) {
    async::Completer<std::optional<LoadStatus>> done;
    _running[index] = done.future();
    async::spawn(runFetch(kind, done));
  }
  const async::SharedFuture<std::optional<LoadStatus>> future = *_running[index];
  QCoro::Task<std::optional<LoadStatus>> task = future.task();
  co_return co_await std::move(task);
}

QCoro::Task<void> Profiles::runFetch(ProfileBlock kind, async::Completer<std::optional<LoadStatus>> done) {
  // The model lives as long as the tab; an answer after the tab is gone
  // still completes the waiters (the blocks check their own lifetime).
  ProfilesPageModel& m = *_model;
  const QString id = _assetId;
  QCoro::Task<ProfilesPageModel::Status> task = [&]() {
    switch (fetchKindOf(kind)) {
      case FetchKind::company: return m.fetchCompanyInfo(id);
      case FetchKind::holders: return m.fetchStockholders(id);
      case FetchKind::dividends: return m.fetchDividends(id);
      case FetchKind::repurchases: return m.fetchRepurchase(id);
      case FetchKind::splits: return m.fetchSplits(id);
      case FetchKind::basic: return m.fetchBasicInfo(id);
      case FetchKind::bond: return m.fetchBondBasicInfo(id);
    }
    return m.fetchCompanyInfo(id);
  }();
  const ProfilesPageModel::Status status = co_await std::move(task);
  done.complete(status);
}

void Profiles::onMore(ProfileBlock kind, const QString& title) const {
  const std::optional<int> page = f10Page(kind);
  if (!page) return;
  const Json quote = quote::CacheManager::shared().getQuoteModel(_assetId)->toJson();
  QuoteWindowOpeners::f10(quote, *page);
  (void)config::statistic::SelfSelectTabEvent::clickStockDetailProfileMore(title).report();
}

Json Profiles::sourceOf(ProfileBlock kind) const {
  const ProfilesStates& s = _model->states();
  switch (kind) {
    case ProfileBlock::company: return s.companyInfo.value();
    case ProfileBlock::holders: return s.holders.value();
    case ProfileBlock::dividends: return s.dividends.value();
    case ProfileBlock::repurchases: return s.repurchases.value();
    case ProfileBlock::splits: return s.splits.value();
    case ProfileBlock::etfBasic:
    case ProfileBlock::etfStyle:
    case ProfileBlock::warrantBasic: return s.basicInfo.value().toJson();
    case ProfileBlock::bondBasic: return s.bondBasicInfo.value().toJson();
  }
  return {};
}

void Profiles::refreshContents() {
  for (std::size_t i = 0; i < _kinds.size(); ++i) {
    Json source = sourceOf(_kinds[i]);
    if (source == _builtFrom[i]) continue;
    _builtFrom[i] = std::move(source);
    _blocks[i]->setChild(contentOf(_kinds[i]));
  }
}

QWidget* Profiles::contentOf(ProfileBlock kind) const {
  const ProfilesStates& s = _model->states();
  switch (kind) {
    case ProfileBlock::company: return infoRows(companyRows(s.companyInfo.value()));
    case ProfileBlock::holders: return new ProfileTable(holdersTable(s.holders.value(), tabIsUs(_assetId)));
    case ProfileBlock::dividends: return new ProfileTable(dividendsTable(s.dividends.value()));
    case ProfileBlock::repurchases: return new ProfileTable(repurchaseTable(s.repurchases.value()));
    case ProfileBlock::splits: return new ProfileTable(splitsTable(s.splits.value()));
    case ProfileBlock::etfBasic: return infoRows(etfBasicRows(s.basicInfo.value()));
    case ProfileBlock::etfStyle: return infoRows(etfStyleRows(s.basicInfo.value()));
    case ProfileBlock::warrantBasic: return infoRows(warrantRows(s.basicInfo.value()));
    case ProfileBlock::bondBasic: return infoRows(bondRows(s.bondBasicInfo.value()));
  }
  return nullptr;
}

std::vector<RowText> Profiles::companyRows(const Json& c) {
  const l10n::L10n t{};
  QString name = tabTextOf(c, "cnComName");
  if (name == kTabDash) name = tabTextOf(c, "enComName");
  return {{t.marketTab_company_name(), name},
          {t.quotes_profiles_brief_time_to_market(), tabTextOf(c, "listDate")},
          {t.quotes_profiles_company_chairman(), tabTextOf(c, "chairman")},
          {t.quotes_profiles_business_main(), tabTextOf(c, "comBusiness")}};
}

Json Profiles::findCurrentHolders(const Json& holders) {
  std::vector<Json> kept;
  std::vector<std::optional<QString>> names;
  if (holders.is_array()) {
    for (const Json& h : holders) {
      const Json& n = tabMember(h, "holderName");
      const std::optional<QString> name = n.is_string() ? std::optional(QString::fromStdString(n.get<std::string>())) : std::nullopt;
      if (std::find(names.begin(), names.end(), name) != names.end()) continue;
      names.push_back(name);
      kept.push_back(h);
    }
  }
  const auto number = [](const Json& h) -> std::optional<double> {
    const Json& v = tabMember(h, "holdingNumber");
    if (v.is_number()) return v.get<double>();
    return std::nullopt;
  };
  std::stable_sort(kept.begin(), kept.end(), [&number](const Json& a, const Json& b) {
    const auto x = number(a);
    const auto y = number(b);
    if (x && y) return *x > *y;
    return x.has_value() && !y.has_value();
  });
  Json out = Json::array();
  for (Json& h : kept) out.push_back(std::move(h));
  return out;
}

ProfileTable::Options Profiles::holdersTable(const Json& holders, bool us) {
  const l10n::L10n t{};
  ProfileTable::Options o;
  o.flex = us ? std::vector<qreal>{1.5, 1, 1} : std::vector<qreal>{1.5, 1, 1, 1};
  o.header = {tableHeader(std::nullopt, t.quotes_profiles_brief_positions_share_name(), true),
              tableHeader(std::nullopt, t.quotes_profiles_brief_positions_num()),
              tableHeader(std::nullopt, t.quotes_profiles_brief_proportion())};
  if (!us) o.header.push_back(tableHeader(std::nullopt, t.quotes_profiles_brief_equities_nature()));
  for (const Json& h : tabFirstOf(findCurrentHolders(holders), 5)) {
    std::vector<ProfileCell> row{tableCell(std::nullopt, tabTextOf(h, "holderName"), true),
                                 tableCell(std::nullopt, tabNumberOf(h, "holdingNumber", tabAmount(false))),
                                 tableCell(std::nullopt, tabNumberOf(h, "holdingRatio", tabRawPercent()))};
    if (!us) row.push_back(tableCell(std::nullopt, tabTextOf(h, "holdingType")));
    o.rows.push_back(std::move(row));
  }
  return o;
}

ProfileTable::Options Profiles::dividendsTable(const Json& dividends) {
  const l10n::L10n t{};
  ProfileTable::Options o;
  o.flex = {1.5, 1, 1};
  o.header = {tableHeader(std::nullopt, t.quotes_profiles_brief_appor_project(), true),
              tableHeader(std::nullopt, t.quotes_profiles_brief_ex_right_date()),
              tableHeader(std::nullopt, t.quotes_profiles_brief_payable_date())};
  for (const Json& d : tabFirstOf(dividends, 5)) {
    o.rows.push_back({tableCell(std::nullopt, tabTextOf(d, "plan"), true), tableCell(std::nullopt, tabTextOf(d, "exDate")),
                      tableCell(std::nullopt, tabTextOf(d, "paymentDate"))});
  }
  return o;
}

ProfileTable::Options Profiles::repurchaseTable(const Json& repurchases) {
  const l10n::L10n t{};
  ProfileTable::Options o;
  o.flex = {1, 1, 1};
  o.cellAlignment = Qt::AlignTop;
  o.header = {tableHeader(std::nullopt, t.quotes_profiles_brief_buy_date(), true),
              tableHeader(std::nullopt, t.quotes_profiles_brief_num_stock()),
              tableHeader(std::nullopt, t.quotes_profiles_brief_money_rmb())};
  for (const Json& r : tabFirstOf(repurchases, 5)) {
    o.rows.push_back({tableCell(std::nullopt, tabTextOf(r, "tradeDate"), true),
                      tableCell(std::nullopt, tabNumberOf(r, "purchasedNumber", tabAmount(true))),
                      tableCell(std::nullopt, tabNumberOf(r, "totalAmountPaid", tabAmount(false)))});
  }
  return o;
}

ProfileTable::Options Profiles::splitsTable(const Json& splits) {
  const l10n::L10n t{};
  ProfileTable::Options o;
  o.flex = {1, 1, 1.5};
  o.cellAlignment = Qt::AlignTop;
  o.header = {tableHeader(std::nullopt, t.quotes_profiles_brief_ex_all_date(), true),
              tableHeader(std::nullopt, t.quotes_profiles_brief_project_expain()),
              tableHeader(std::nullopt, t.quotes_profiles_brief_excrete_rate())};
  const auto percent = tabRawPercent();
  for (const Json& s : tabFirstOf(splits, 5)) {
    QString ratio = kTabDash;
    if (const Json& v = tabMember(s, "splitRatio"); v.is_string()) {
      const QString text = QString::fromStdString(v.get<std::string>());
      bool ok = false;
      const double number = text.trimmed().toDouble(&ok);
      ratio = ok && std::isfinite(number) ? percent(number) : text;
    }
    const QString dash = QStringLiteral("-");
    o.rows.push_back({tableCell(std::nullopt, tabTextOf(s, "exDate", dash), true),
                      tableCell(std::nullopt, tabTextOf(s, "splitType", dash)), tableCell(std::nullopt, ratio)});
  }
  return o;
}

}  // namespace qorvi::module::profiles
