// The rounded block on the content background that holds the account
// management rows (the management page's and the settings window's).
#pragma once

#include "app/module/utils/user_account/account_manage_row.h"

#include <QVBoxLayout>
#include <QWidget>

namespace qorvi::module {

class AccountRowBlock final : public QWidget {
  Q_OBJECT

public:
  static constexpr qreal kRadius = 8;

  explicit AccountRowBlock(QWidget* parent = nullptr);

  // Appends a row under the last one and hands it back.
  AccountManageRow* addRow(AccountManageRow::Options options);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QVBoxLayout* _column;
};

}  // namespace qorvi::module
