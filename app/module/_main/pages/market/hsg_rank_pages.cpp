#include "app/module/_main/pages/market/hsg_rank_pages.h"

#include "app/providers/l10n/l10n.h"
#include "app/widgets/layout/general_scaffold.h"
#include "async/spawn.h"

#include <QVBoxLayout>
#include <memory>

namespace qorvi::module::main2::market {

namespace {

using l10n::L10n;
using l10n::Msg;
namespace hsg = module::market::hsg;

QString directionText(Direction d) { return L10n::text(d == Direction::SB ? Msg::marketTab_south : Msg::marketTab_north); }

}  // namespace

template <class Row>
HsgRankPageArguments<Row> HsgRankPageArguments<Row>::from(const navigator::RouteArguments& arguments) {
  HsgRankPageArguments a;
  if (!arguments.isMap()) return a;
  const QVariantMap m = arguments.map();
  const QVariant direction = m.value(QStringLiteral("direction"));
  if (direction.metaType() == QMetaType::fromType<Direction>()) {
    a.direction = direction.value<Direction>();
  } else if (direction.toString() == u"SB") {
    a.direction = Direction::SB;
  }
  const QVariant source = m.value(QStringLiteral("source"));
  if (source.metaType() == QMetaType::fromType<std::vector<Row>>()) a.source = source.value<std::vector<Row>>();
  a.pageIndex = m.value(QStringLiteral("pageIndex"), 0).toInt();
  a.sortType = m.value(QStringLiteral("sortType"), 0).toInt();
  a.sortField = m.value(QStringLiteral("sortField")).toString();
  a.isFallRate = m.value(QStringLiteral("isFallRate"), false).toBool();
  return a;
}

template <class Row>
QVariantMap HsgRankPageArguments<Row>::toMap(bool withPageIndex) const {
  QVariantMap m{{QStringLiteral("sortType"), sortType},
                {QStringLiteral("sortField"), sortField},
                {QStringLiteral("direction"), QVariant::fromValue(direction)},
                {QStringLiteral("source"), QVariant::fromValue(source)}};
  if (withPageIndex) m.insert(QStringLiteral("pageIndex"), pageIndex);
  return m;
}

template <class Row, class List>
void RankState<Row, List>::fetchData(bool reload) {
  if (reload) {
    noMore = false;
    pageIndex = 0;
    cancel();
  } else if (noMore || _running) {
    return;
  }
  _running = true;
  async::spawn(run(reload, _generation, *_generation));
}

template <class Row, class List>
QCoro::Task<void> RankState<Row, List>::run(bool reload, std::weak_ptr<quint64> generation, quint64 mine) {
  QCoro::Task<quote::QuoteResult<List>> sent = _fetch(direction, pageIndex + 1, sortField, sortType);
  auto answer = co_await std::move(sent);
  // The state goes with its page; a cancelled request is no longer wanted.
  const std::shared_ptr<quint64> current = generation.lock();
  if (!current || *current != mine) co_return;
  _running = false;
  if (answer.isFailure()) co_return;
  const List& page = answer.success();
  if (!page.hasNextPage) {
    noMore = true;
  } else {
    ++pageIndex;
    noMore = false;
  }
  if (reload) {
    source = page.list;
  } else {
    source.insert(source.end(), page.list.begin(), page.list.end());
  }
  if (_changed) _changed();
}

template struct HsgRankPageArguments<hsg::NetTurnoverInRankBean>;
template struct HsgRankPageArguments<hsg::ChangeRateRankBean>;
template struct HsgRankPageArguments<hsg::ShareholdingsRankBean>;
template struct HsgRankPageArguments<hsg::TradedRankBean>;
template class RankState<hsg::NetTurnoverInRankBean, hsg::NetTurnoverInRankList>;
template class RankState<hsg::ChangeRateRankBean, hsg::ChangeRateRankList>;
template class RankState<hsg::ShareholdingsRankBean, hsg::ShareholdingsRankList>;

HsgRankPage::HsgRankPage(QString title, QWidget* parent) : QWidget(parent), _title(std::move(title)) {
  setObjectName(QStringLiteral("hsg_rank_page"));
}

void HsgRankPage::setTable(hsg::RankTable* table) {
  _table = table;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  ui::GeneralScaffold::Options o;
  o.title = _title;
  o.showDivider = true;
  _scaffold = new ui::GeneralScaffold(table, o, this);
  layout->addWidget(_scaffold);
}

NetTurnoverInRankPage::NetTurnoverInRankPage(HsgRankPageArguments<Row> a, QWidget* parent)
    : HsgRankPage(directionText(a.direction) + L10n::text(Msg::marketTab_list_net_buying), parent),
      _state(&hsg::fetchNetTurnoverInRank, [this] { sync(); }) {
  _state.start(a);
  _rows = new hsg::NetTurnoverInRankTable([this](auto f, auto t) { _state.onSort(f, t); }, false, a.sortField, a.sortType,
                                          _state.source, {}, [this] { _state.fetchData(); });
  setTable(_rows);
  // Opened with the tab's first page: the second comes at once.
  _state.fetchData();
}

NetTurnoverInRankPage::~NetTurnoverInRankPage() { _state.cancel(); }

void NetTurnoverInRankPage::sync() {
  _rows->setSource(_state.source);
  _rows->setNoMore(_state.noMore);
}

ChangeRateRankPage::ChangeRateRankPage(HsgRankPageArguments<Row> a, QWidget* parent)
    : HsgRankPage(directionText(a.direction) +
                      L10n::text(a.isFallRate ? Msg::marketTab_list_rank_tab2_1 : Msg::marketTab_list_rank_tab1),
                  parent),
      _state(&hsg::fetchChangeRateRank, [this] { sync(); }) {
  _state.start(a);
  const QStringList titles{L10n::text(Msg::marketTab_list_rank_column1), L10n::text(Msg::marketTab_list_rank_column2),
                           L10n::text(Msg::marketTab_list_rank_column3), L10n::text(Msg::marketTab_list_rank_column4)};
  _rows = new hsg::ChangeRateRankTable(titles, [this](auto f, auto t) { _state.onSort(f, t); }, false, a.sortField,
                                       a.sortType, _state.source, {}, [this] { _state.fetchData(); });
  setTable(_rows);
  _state.fetchData();
}

ChangeRateRankPage::~ChangeRateRankPage() { _state.cancel(); }

void ChangeRateRankPage::sync() {
  _rows->setSource(_state.source);
  _rows->setNoMore(_state.noMore);
}

ShareholdingsRankPage::ShareholdingsRankPage(HsgRankPageArguments<Row> a, QWidget* parent)
    : HsgRankPage(directionText(a.direction) + L10n::text(Msg::marketTab_list_position), parent),
      _state(&hsg::fetchShareholdingsRank, [this] { sync(); }) {
  _state.start(a);
  _rows = new hsg::ShareholdingsRankTable([this](auto f, auto t) { _state.onSort(f, t); }, false, a.sortField,
                                          a.sortType, _state.source, {}, [this] { _state.fetchData(); });
  setTable(_rows);
  // No load at start: further pages only when the table asks.
}

ShareholdingsRankPage::~ShareholdingsRankPage() { _state.cancel(); }

void ShareholdingsRankPage::sync() {
  _rows->setSource(_state.source);
  _rows->setNoMore(_state.noMore);
}

TradedRankPage::TradedRankPage(HsgRankPageArguments<Row> a, QWidget* parent)
    : HsgRankPage(directionText(a.direction) + L10n::text(Msg::marketTab_list_deal), parent) {
  // Not paged: the rows it was given, sorted by the table, and nothing more.
  setTable(new hsg::TradedRankTable(false, a.sortField, a.sortType, a.source, {}, {}, true));
}

QWidget* netTurnoverInRankPage(QWidget* parent, const navigator::RouteArguments& arguments) {
  return new NetTurnoverInRankPage(HsgRankPageArguments<NetTurnoverInRankPage::Row>::from(arguments), parent);
}
QWidget* changeRateRankPage(QWidget* parent, const navigator::RouteArguments& arguments) {
  return new ChangeRateRankPage(HsgRankPageArguments<ChangeRateRankPage::Row>::from(arguments), parent);
}
QWidget* tradedRankPage(QWidget* parent, const navigator::RouteArguments& arguments) {
  return new TradedRankPage(HsgRankPageArguments<TradedRankPage::Row>::from(arguments), parent);
}
QWidget* shareholdingsRankPage(QWidget* parent, const navigator::RouteArguments& arguments) {
  return new ShareholdingsRankPage(HsgRankPageArguments<ShareholdingsRankPage::Row>::from(arguments), parent);
}

}  // namespace qorvi::module::main2::market
