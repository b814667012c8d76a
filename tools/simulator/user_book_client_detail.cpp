// "/account/custDetail/v1": the client record the broker holds for a signed-in
// trading account (names, settlement bank account, address, phones, e-mail),
// made up from the account number so each demo account has its own, unless
// one was set with setClientRecord. Asked for another account than the
// session's, or without a session, it answers the session code "50000".
#include "simulator/simulator.h"
#include "simulator/user_book.h"

#include <array>

namespace qorvi::sim {

namespace {

struct Person {
  const char* chinese;
  const char* english;
  const char* address;
};
constexpr std::array<Person, 4> kPeople{{
    {"陈大文", "CHAN TAI MAN", "香港九龙弥敦道 188 号 12 楼 A 室"},
    {"李嘉欣", "LEE KA YAN", "香港湾仔轩尼诗道 302 号 8 楼"},
    {"黄志明", "WONG CHI MING", "新界沙田大围道 45 号 3 座 16 楼 B 室"},
    {"张美玲", "CHEUNG MEI LING", "香港中环德辅道中 71 号 20 楼"},
}};
constexpr std::array<const char*, 4> kBanks{"香港上海汇丰银行", "中国银行（香港）", "恒生银行", "渣打银行（香港）"};

}  // namespace

Json UserBook::clientRecord(const BookAccount& a) const {
  if (a.clientRecord.is_object()) return a.clientRecord;
  const qsizetype n = a.accountNo.isEmpty() ? 0 : a.accountNo.right(2).toInt();
  const Person& person = kPeople[static_cast<std::size_t>(n) % kPeople.size()];
  const QString digits = (a.accountNo + QStringLiteral("000000000000")).left(12);
  Json out = Json::object();
  out["clientNameChn"] = person.chinese;
  out["clientNameEng"] = person.english;
  out["bankName"] = kBanks[static_cast<std::size_t>(n) % kBanks.size()];
  out["bankAcctNo"] = (QStringLiteral("0") + digits.mid(1)).toStdString();
  out["ccy"] = a.accountType == QLatin1String("2") ? "USD" : "HKD";
  out["address"] = person.address;
  out["homeTel"] = QStringLiteral("2%1").arg(n * 1373 % 10000000, 7, 10, QLatin1Char('0')).toStdString();
  out["officeTel"] = QStringLiteral("3%1").arg(n * 7919 % 10000000, 7, 10, QLatin1Char('0')).toStdString();
  out["mobile"] = QStringLiteral("852-6%1").arg(n * 4241 % 10000000, 7, 10, QLatin1Char('0')).toStdString();
  out["fax"] = QStringLiteral("2%1").arg(n * 911 % 10000000, 7, 10, QLatin1Char('0')).toStdString();
  out["email"] = (QString::fromLatin1(person.english).toLower().replace(QLatin1Char(' '), QLatin1Char('.')) +
                  QStringLiteral("@example.com.hk"))
                     .toStdString();
  return out;
}

void UserBook::installClientDetail() {
  _sim.route(Service::trade, QStringLiteral("/account/custDetail/v1"), [this](const RecordedRequest& r) {
    if (!caller(r)) return HttpReply::sessionCode(QStringLiteral("20010"));
    const BookAccount* signedIn = tradeCaller(r);
    const Json body = r.json().value_or(Json::object());
    const auto it = body.find("accountNo");
    const QString accountNo = it != body.end() && it->is_string() ? json::qstr(*it) : QString();
    if (!signedIn || signedIn->accountNo != accountNo) return HttpReply::sessionCode(QStringLiteral("50000"));
    return HttpReply::success(clientRecord(*signedIn));
  });
}

}  // namespace qorvi::sim
