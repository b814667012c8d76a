// The kinds of page-jump event: one page asking another, already built page
// to switch to a given view.
#pragma once

#include "json/json.h"

#include <QString>
#include <memory>

namespace qorvi::controller {

class PageEvent {
public:
  PageEvent() = default;
  virtual ~PageEvent() = default;

  // The event as its kind, or null.
  template <class E>
  [[nodiscard]] const E* as() const {
    return dynamic_cast<const E*>(this);
  }
};

using PageEventPtr = std::shared_ptr<const PageEvent>;

// The last jump was consumed.
class EmptyPageEvent final : public PageEvent {};

// Open the warrant centre for an underlying security.
class WarrantPageEvent final : public PageEvent {
public:
  explicit WarrantPageEvent(QString symbol) : _symbol(std::move(symbol)) {}
  [[nodiscard]] const QString& symbol() const { return _symbol; }

private:
  QString _symbol;
};

// Open the fund quote page with a filter ("boardCode", "baseTypes", "sortKey",
// "sortType", "fundCompanies").
class FundQuotePageEvent final : public PageEvent {
public:
  explicit FundQuotePageEvent(Json parameters = Json::object()) : _parameters(std::move(parameters)) {}
  [[nodiscard]] const Json& parameters() const { return _parameters; }

private:
  Json _parameters;
};

}  // namespace qorvi::controller
