// The page after the broker accepted an IPO application.
#pragma once

#include "app/module/ipo/pages/ipo_offering/ipo_commit_page.h"

namespace qorvi::module::ipo {

class IpoCommitSuccess final : public IpoCommitPage {
  Q_OBJECT

public:
  explicit IpoCommitSuccess(QWidget* parent = nullptr) : IpoCommitPage(std::nullopt, parent) {
    setObjectName(QStringLiteral("ipoCommitSuccess"));
  }
};

}  // namespace qorvi::module::ipo
