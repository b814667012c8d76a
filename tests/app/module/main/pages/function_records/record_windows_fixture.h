// The record windows' pages in this process, which answers them as the main
// window does: its "currentAccount" (shared with placeholders), a
// "quoteModel" that counts its calls, the groups "rolloverRecord" and
// "myStatement", a save panel that answers a file in a private folder.
#pragma once

#include "../../../_main/pages/trade/record_pages_fixture.h"
#include "app/core/utils/app_utils.h"
#include "app/core/window/main_window_method_group.h"
#include "app/quote/models/quote_model.h"
#include "app/root/session/session_binding.h"

#include <QTemporaryDir>

namespace qorvi::module::main {

class RecordWindows : public main2::trade::RecordPages {
protected:
  void SetUp() override {
    RecordPages::SetUp();
    registerSessionWindowMethods();
    window::MainWindowMethodGroup::registerMethod(QStringLiteral("quoteModel"),
                                                  [this](qint64, Json data) -> QCoro::Task<Json> {
                                                    quoteAsks << json::qstr(data);
                                                    co_return quote::QuoteModel(json::qstr(data), QStringLiteral("腾讯"))
                                                        .toJson();
                                                  });
    AppUtilsHost host;
    host.savePath = [this](QString suggested, QString suffix) -> QCoro::Task<std::optional<QString>> {
      saveAsks << suggested + u'|' + suffix;
      if (cancelSave) co_return std::nullopt;
      co_return folder.filePath(suggested);
    };
    host.showSuccess = [this](const QString& text) { iconToasts << text; };
    host.showError = [this](const QString& text) { iconToasts << text; };
    AppUtils::setHost(std::move(host));
  }
  void TearDown() override {
    AppUtils::setHost({});
    RecordPages::TearDown();
  }

  QTemporaryDir folder;
  QStringList saveAsks;
  QStringList quoteAsks;
  QStringList iconToasts;
  bool cancelSave = false;
};

}  // namespace qorvi::module::main
