// The funds the broker distributes and their companies, beside the security
// listing: 30 fund companies named in simplified and traditional Chinese and
// English, and the funds they manage, each answered by the search with the
// asset id "<ISIN>.fund" (security type 3, sub-type 307). Drawn from the seed;
// read-only afterwards.
#pragma once

#include <QList>
#include <QString>

namespace qorvi::sim {

struct FundCompany {
  QString hans;
  QString hant;
  QString us;
  QString initials;
};

struct ListedFund {
  QString isin;
  QString nameSc;
  QString nameTc;
  QString nameEn;
  QString initials;
  int company = 0;  // index into companies()
  QString currency;
  [[nodiscard]] QString assetId() const { return isin + QStringLiteral(".fund"); }
};

class FundListing final {
public:
  explicit FundListing(quint64 seed);

  [[nodiscard]] const QList<FundCompany>& companies() const { return _companies; }
  [[nodiscard]] const QList<ListedFund>& funds() const { return _funds; }

private:
  QList<FundCompany> _companies;
  QList<ListedFund> _funds;
};

}  // namespace qorvi::sim
