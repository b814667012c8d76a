// A recording source for the IPO detail tests: every request is logged with
// what it asked and waits until the test answers it (or answers at once when
// the source is told to), so tests can hold an answer back, answer two loads
// out of order or fail one kind.
#pragma once

#include "app/module/utils/ipo/ipo_detail_view_model.h"
#include "app/providers/models/account.h"
#include "support/test_support.h"

#include <QCoro/QCoroTimer>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::module::ipo::test {

template <class R>
struct Held {
  std::optional<R> result;
  void answer(R r) { result = std::move(r); }
};

template <class R>
struct Calls {
  struct Call {
    QStringList asked;
    std::shared_ptr<Held<R>> held;
  };
  std::vector<Call> calls;
  // Answered at once with this when set.
  std::optional<R> automatic;

  QCoro::Task<R> take(QStringList asked) {
    auto held = std::make_shared<Held<R>>();
    if (automatic) held->answer(*automatic);
    calls.push_back({std::move(asked), held});
    while (!held->result) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    co_return *held->result;
  }
  void answer(std::size_t n, R r) { calls.at(n - 1).held->answer(std::move(r)); }
};

using IpoAnswer = core::Result<quote::ipo::IPOList, core::CError>;
using BaseAnswer = quote::QuoteResult<std::vector<quote::ipo::IpoStockBaseInfo>>;
using OfferingAnswer = quote::QuoteResult<quote::ipo::OfferingDetails>;
using ProfileAnswer = quote::QuoteResult<quote::ipo::CompanyProfileBean>;
using NoticeAnswer = quote::QuoteResult<std::optional<QString>>;

inline quote::QuoteError quoteFailure() { return quote::QuoteError::message(QStringLiteral("down")); }

struct DetailRecorder {
  Calls<IpoAnswer> ipo;
  Calls<BaseAnswer> base;
  Calls<OfferingAnswer> offering;
  Calls<ProfileAnswer> profile;
  Calls<NoticeAnswer> notice;
  Calls<bool> follow;
  Calls<bool> add;
  Calls<bool> remove;

  // Every kind answers at once: no IPO, no basic data, empty details.
  void answerAll() {
    ipo.automatic = IpoAnswer(core::Success<quote::ipo::IPOList>{{}});
    base.automatic = BaseAnswer(core::Success<std::vector<quote::ipo::IpoStockBaseInfo>>{{}});
    offering.automatic = OfferingAnswer(core::Success<quote::ipo::OfferingDetails>{{}});
    profile.automatic = ProfileAnswer(core::Success<quote::ipo::CompanyProfileBean>{{}});
    notice.automatic = NoticeAnswer(core::Success<std::optional<QString>>{std::nullopt});
    follow.automatic = false;
    add.automatic = true;
    remove.automatic = true;
  }

  [[nodiscard]] std::size_t requests() const {
    return ipo.calls.size() + base.calls.size() + offering.calls.size() + profile.calls.size() + notice.calls.size() +
           follow.calls.size();
  }

  IpoDetailSource source() {
    IpoDetailSource s;
    s.ipoBaseInfo = [this](std::optional<QString> accountNo, QString code, std::optional<QString> session) {
      return ipo.take({accountNo.value_or(QStringLiteral("<none>")), code, session.value_or(QStringLiteral("<none>"))});
    };
    s.stockBaseInfo = [this](QStringList symbols) { return base.take(symbols); };
    s.offeringDetail = [this](QString code, QString name) { return offering.take({code, name}); };
    s.companyProfile = [this](QString code) { return profile.take({code}); };
    s.noticeUrl = [this](QString code) { return notice.take({code}); };
    s.isFollow = [this](QString id) { return follow.take({id}); };
    s.addWatchlist = [this](QWidget*, QString id) { return add.take({id}); };
    s.removeWatchlist = [this](QWidget*, QString id) { return remove.take({id}); };
    return s;
  }
};

inline quote::ipo::AvailableItem offer(const QString& code, const QString& name, const QString& status = QStringLiteral("1"),
                                       const QString& isEffect = QStringLiteral("1"), const QString& order = {}) {
  quote::ipo::AvailableItem item;
  item.stockCode = code;
  item.stockName = name;
  item.ipoStatus = status;
  item.isEffect = isEffect;
  item.orderNumber = order;
  item.appDate = QStringLiteral("20240102");
  item.appDealine2 = QStringLiteral("20240105120000");
  item.allotDate = QStringLiteral("20240110");
  item.tradeDate = QStringLiteral("2024-01-12");
  return item;
}

inline quote::ipo::OfferingDetails details(double f, double c) {
  quote::ipo::OfferingDetails d;
  d.publishedData.issuePriceF = f;
  d.publishedData.issuePriceC = c;
  return d;
}

// A trade account, signed in with a session of its own when asked.
inline providers::AccountPtr detailAccount(const QString& no, bool signedIn) {
  auto a = std::make_shared<providers::Account>();
  a->accountNo = no;
  a->lastLoginTime = qorvi::test::now().toLocalTime();
  if (signedIn) a->updateSession(*a->lastLoginTime, QStringLiteral("session-") + no);
  return a;
}

}  // namespace qorvi::module::ipo::test
