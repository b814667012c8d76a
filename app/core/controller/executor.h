// A handler of links of some kind (web addresses, in-app links).
#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace qorvi::controller {

// A link as parsed, with the text it was given as (failure messages quote it).
struct Link {
  QUrl url;
  QString text;
};

class Executor {
public:
  virtual ~Executor() = default;
  [[nodiscard]] virtual bool match(const Link& link) const = 0;
  [[nodiscard]] virtual QCoro::Task<QVariant> run(Link link) = 0;

protected:
  Executor() = default;
};

}  // namespace qorvi::controller
