// A recording source of IPO records for the records tests: each request is
// logged with its account and waits until the test answers it, so tests can
// hold an answer back, answer out of order or fail one.
#pragma once

#include "app/module/ipo/view_model/ipo_record_view_model.h"
#include "app/providers/models/account.h"
#include "support/test_support.h"

#include <QCoro/QCoroTimer>
#include <QHash>
#include <chrono>
#include <stdexcept>
#include <deque>
#include <memory>
#include <vector>

namespace qorvi::module::ipo::test {

struct HeldAnswer {
  core::Result<std::vector<IpoRecordItem>, core::CError> result = core::Success<std::vector<IpoRecordItem>>{{}};
  bool answered = false;
  void answer(core::Result<std::vector<IpoRecordItem>, core::CError> r) {
    result = std::move(r);
    answered = true;
  }
};

struct RecordingSource {
  struct Call {
    QString accountNo;
    std::optional<QString> session;
    std::shared_ptr<HeldAnswer> held;
  };
  std::vector<Call> calls;
  std::vector<QStringList> quoteAsks;
  // The names the quotes give, by symbol; a missing symbol has no quote.
  QHash<QString, QString> names;
  bool quotesFail = false;

  IpoRecordSource source() {
    IpoRecordSource s;
    s.records = [this](QString accountNo, std::optional<QString> session)
        -> QCoro::Task<core::Result<std::vector<IpoRecordItem>, core::CError>> {
      auto held = std::make_shared<HeldAnswer>();
      calls.push_back({accountNo, session, held});
      while (!held->answered) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
      co_return held->result;
    };
    s.basicQuotes = [this](QStringList symbols) -> QCoro::Task<quote::QuoteModels> {
      quoteAsks.push_back(symbols);
      if (quotesFail) throw std::runtime_error("quotes down");
      quote::QuoteModels out;
      for (const QString& symbol : symbols) {
        if (names.contains(symbol)) out.push_back(std::make_shared<quote::QuoteModel>(symbol, names.value(symbol)));
      }
      co_return out;
    };
    return s;
  }
};

// A trade account signed in with a session of its own.
inline providers::AccountPtr tradeAccount(const QString& no, bool signedIn = true, bool twoFactor = false) {
  auto a = std::make_shared<providers::Account>();
  a->accountNo = no;
  a->lastLoginTime = qorvi::test::now().toLocalTime();
  a->biology2FA = twoFactor;
  if (signedIn) a->updateSession(*a->lastLoginTime, QStringLiteral("session-") + no);
  return a;
}

inline IpoRecordItem record(const QString& order, const QString& code, const QString& status = QStringLiteral("Pending"),
                            std::optional<QString> enableCancel = std::nullopt) {
  IpoRecordItem r;
  r.orderNumber = order;
  r.stockCode = code;
  r.status = status;
  r.enableCancel = std::move(enableCancel);
  r.appliedQuantity = 1000;
  r.payableAmount = 3535.3;
  r.currency = QStringLiteral("HKD");
  r.appDateTime = QStringLiteral("20261218103000");
  r.applicationType = QStringLiteral("CASH");
  return r;
}

inline core::Result<std::vector<IpoRecordItem>, core::CError> records(std::vector<IpoRecordItem> items) {
  return core::Success<std::vector<IpoRecordItem>>{std::move(items)};
}

inline core::Result<std::vector<IpoRecordItem>, core::CError> failed(core::Delivery delivery = core::Delivery::answered) {
  return core::Failure<core::CError>{core::CError{.type = core::ErrorType::biz, .code = QStringLiteral("10001"),
                                                  .msg = QStringLiteral("系统繁忙"), .delivery = delivery}};
}

}  // namespace qorvi::module::ipo::test
