// The page after the broker refused an IPO application, with its reason
// ("" when the broker gave none).
#pragma once

#include "app/module/ipo/pages/ipo_offering/ipo_commit_page.h"

namespace qorvi::module::ipo {

class IpoCommitFail final : public IpoCommitPage {
  Q_OBJECT

public:
  explicit IpoCommitFail(QString reasonMsg, QWidget* parent = nullptr)
      : IpoCommitPage(reasonMsg, parent), _reasonMsg(std::move(reasonMsg)) {
    setObjectName(QStringLiteral("ipoCommitFail"));
  }

  [[nodiscard]] const QString& reasonMsg() const { return _reasonMsg; }

private:
  QString _reasonMsg;
};

}  // namespace qorvi::module::ipo
