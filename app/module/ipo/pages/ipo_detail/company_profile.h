// The subscription tab of the IPO detail page: the terms of the offer with
// the prospectus link, then the cornerstone investors, the sponsors and the
// underwriters, each card under its section header, and a separator band at
// the end. Every card is stateless: the page hands it the records again when
// one of them changes. Absent records show "--" values and empty lists keep
// their header and title row.
#pragma once

#include "app/quote/ipo/company_profile.h"
#include "app/quote/ipo/offering_details.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::module::handicap {
class HandicapModuleDesc;
}

namespace qorvi::module::ipo {

// One painted list under a card header: a title row, then one row per item.
// The first column is the name (left, one line, cut with an ellipsis); the
// others are right-aligned.
class ProfileListCard : public QWidget {
  Q_OBJECT

public:
  struct Column {
    QString title;
    int flex = 1;
  };

  [[nodiscard]] const QString& title() const { return _title; }
  [[nodiscard]] const std::vector<Column>& columns() const { return _columns; }
  [[nodiscard]] const std::vector<QStringList>& rows() const { return _rows; }
  [[nodiscard]] handicap::HandicapModuleDesc* header() const { return _header; }

protected:
  struct Texts {
    QString title;
    std::vector<Column> columns;
  };
  // `texts` is read again when the language changes; `inset`: the sponsor
  // and underwriter lists sit a further 3 in on each side.
  ProfileListCard(std::function<Texts()> texts, qreal inset, QWidget* parent);
  void setRows(std::vector<QStringList> rows);

private:
  class Body;
  void applyTexts();

  std::function<Texts()> _texts;
  QString _title;
  std::vector<Column> _columns;
  std::vector<QStringList> _rows;
  qreal _inset;
  handicap::HandicapModuleDesc* _header = nullptr;
  Body* _body = nullptr;
};

class CornerstoneInvestorCard final : public ProfileListCard {
  Q_OBJECT

public:
  explicit CornerstoneInvestorCard(QWidget* parent = nullptr);
  void setProfile(const std::optional<quote::ipo::CompanyProfileBean>& profile);
};

class Sponsor final : public ProfileListCard {
  Q_OBJECT

public:
  explicit Sponsor(QWidget* parent = nullptr);
  void setProfile(const std::optional<quote::ipo::CompanyProfileBean>& profile);
};

class Underwriter final : public ProfileListCard {
  Q_OBJECT

public:
  explicit Underwriter(QWidget* parent = nullptr);
  void setProfile(const std::optional<quote::ipo::CompanyProfileBean>& profile);
};

// The terms of the offer: the prospectus link, then five label and value lines.
class OfferingInfoCard final : public QWidget {
  Q_OBJECT

public:
  struct Item {
    QString label;
    QString value;
    friend bool operator==(const Item&, const Item&) = default;
  };

  explicit OfferingInfoCard(std::function<void()> onProspectus, QWidget* parent = nullptr);
  void setDetails(const std::optional<quote::ipo::OfferingDetails>& details);

  [[nodiscard]] const std::vector<Item>& items() const { return _items; }
  // Where the link takes taps, in the card's coordinates.
  [[nodiscard]] QRect prospectusRect() const;
  [[nodiscard]] handicap::HandicapModuleDesc* header() const { return _header; }

private:
  class Body;

  std::function<void()> _onProspectus;
  std::optional<quote::ipo::OfferingDetails> _details;
  std::vector<Item> _items;
  handicap::HandicapModuleDesc* _header = nullptr;
  Body* _body = nullptr;
};

class CompanyProfile final : public QWidget {
  Q_OBJECT

public:
  // Whether the system can open an address, and opening it; the defaults are
  // the engine's URL opener.
  using UrlCheck = std::function<QCoro::Task<bool>(QUrl url)>;
  struct Options {
    UrlCheck canOpen;
    UrlCheck open;
  };

  explicit CompanyProfile(QWidget* parent = nullptr, Options options = {});

  void setData(const std::optional<quote::ipo::CompanyProfileBean>& profile,
               const std::optional<quote::ipo::OfferingDetails>& details);
  // The prospectus address the link opens.
  void setNoticeUrl(std::optional<QString> url);
  [[nodiscard]] const std::optional<QString>& noticeUrl() const { return _noticeUrl; }

  // The link's tap: an http or https address with a host that the system
  // can open is opened; anything else does nothing. True when it opened.
  QCoro::Task<bool> openProspectus();

  [[nodiscard]] OfferingInfoCard* offeringInfo() const { return _offering; }
  [[nodiscard]] CornerstoneInvestorCard* cornerstoneInvestors() const { return _cornerstone; }
  [[nodiscard]] Sponsor* sponsors() const { return _sponsor; }
  [[nodiscard]] Underwriter* underwriters() const { return _underwriter; }

private:
  Options _options;
  std::optional<QString> _noticeUrl;
  OfferingInfoCard* _offering = nullptr;
  CornerstoneInvestorCard* _cornerstone = nullptr;
  Sponsor* _sponsor = nullptr;
  Underwriter* _underwriter = nullptr;
};

}  // namespace qorvi::module::ipo
