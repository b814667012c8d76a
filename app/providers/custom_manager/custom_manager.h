// The card workspace of the signed-in user, one per window engine, shared
// between windows under the handle "custom": the open tabs, the user's
// templates, the built-in templates, the canvas controller of every tab whose
// canvas is built, the grid switch and the selected tab.
//
// The main window reads the document from the signed-in user's box (at
// start-up and after each sign-in) and is the only window that writes it:
// "custom" (the document), "custom_show_grid" and "custom_select_tab_id".
// A change is kept in memory at once; the document is written off the
// window's thread, into the box it was read from, at most every 500 ms while
// changes continue (a drag) and at once when a gesture ends, at sign-out, at
// a user switch and at quit. Every change of the document goes to the other
// windows (at the same rate during a drag); a window that receives one takes
// it whole, and the main window then writes it.
//
// Views keep tab ids or copies of pages, never references into the document:
// a share replaces it whole.
#pragma once

#include "app/core/window/shareable_change_notifier.h"
#include "app/providers/custom_manager/custom_action.h"
#include "app/providers/custom_manager/custom_data.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_layout.h"
#include "state/change_notifier.h"
#include "storage/value.h"
#include "streams/publish_subject.h"
#include "streams/subscription.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace qorvi::storage {
class DiskWriter;
}

namespace qorvi::providers::custom {

class CustomManager final : public window::ShareableChangeNotifierMixin<state::ChangeNotifier> {
public:
  inline static const QString kHandle = QStringLiteral("custom");
  inline static const QString kCacheKey = QStringLiteral("custom");
  inline static const QString kShowGridKey = QStringLiteral("custom_show_grid");
  inline static const QString kSelectTabKey = QStringLiteral("custom_select_tab_id");
  // Where a stored document that is not JSON at all is kept before the
  // first new write replaces it.
  inline static const QString kUnreadableKey = QStringLiteral("custom.unreadable");
  // The shortest time between two writes (and shares) while changes continue.
  static constexpr int kWriteIntervalMs = 500;
  // After a failed write the newest state is written again after this long,
  // doubling up to the longest, until a write is made.
  static constexpr int kFirstRetryMs = 1000;
  static constexpr int kLongestRetryMs = 60000;

  // Told once while writes fail (the composition root shows a toast).
  static void setWriteFailureNotice(std::function<void(const QString& text)> notice);
  inline static const QString kWriteFailedText = QStringLiteral("工作区暂未能保存，将自动重试");

  // The engine's store, made on first use (the main window loads at once).
  [[nodiscard]] static CustomManager& shared();
  // Start-up: loads the signed-in user's workspace (the card types must be
  // registered first); started, not awaited.
  static void startInMainWindow();

  CustomManager();
  ~CustomManager() override;

  [[nodiscard]] QString handle() const override { return kHandle; }
  // {"data": the document's text or "null", "showGridBg": bool}
  [[nodiscard]] Json sharedData() const override;
  // The text of sharedData, put together from the document's text quoted on
  // the thread pool when a change made it there (none otherwise).
  [[nodiscard]] std::optional<std::string> changedDataText() override;
  [[nodiscard]] std::string sharedDataText() const override;
  void onDataShared(const Json& data) override;
  // Main window: reads the bound user's box, notifies and shares.
  QCoro::Task<void> init() override;

  // The document; the built-in templates alone while nobody is signed in.
  [[nodiscard]] const CustomData& data() const;
  [[nodiscard]] bool hasData() const { return _data.has_value(); }
  [[nodiscard]] bool showGridBg() const { return _showGridBg; }
  [[nodiscard]] qint64 selectTabId() const { return _selectTabId; }
  // The tab record of the selected tab, if it is one of the document's pages.
  [[nodiscard]] std::optional<CustomTabInfo> selectTabInfo() const;
  // A copy of the page of a tab, user template or built-in template.
  [[nodiscard]] std::optional<CustomPageInfo> getCustomInfoByTabId(qint64 id) const;

  // The free area of the template manager, to which built-in templates are
  // fitted when opened.
  [[nodiscard]] const std::optional<QSizeF>& canvasSize() const { return _canvasSize; }
  void setCanvasSize(const QSizeF& size) { _canvasSize = size; }

  // true each time the document was replaced by another window's.
  [[nodiscard]] streams::PublishSubject<bool>& dataSharedSubject() { return _dataSharedSubject; }
  // Tab opened and closed, published by the engine that made the change.
  [[nodiscard]] streams::PublishSubject<CustomAction>& customAction() { return _customAction; }

  // Opens a copy of the template as a new tab (built-ins fitted to the
  // canvas); its id, or -1 when no page has that id.
  qint64 openTabWithTemplate(qint64 templateId);
  void closeTab(qint64 tabId);
  // Swaps two tabs by id (tabs in card windows keep their places).
  bool switchTab(qint64 tabId, qint64 otherTabId);
  void updateSelectTabId(qint64 tabId);
  void toggleGridBg();
  // Renames a tab (both names).
  void renameTab(qint64 tabId, const QString& name);
  // Saves the tab's cards and canvas as a template: over its source user
  // template (`overWrite`), else as a new one. When the source template is
  // gone the tab is saved as a new template under `name`. Resets the tab's
  // change tracking. The id of the template written, or nothing when the
  // tab or its canvas is missing.
  std::optional<qint64> saveTabToTemplate(qint64 tabId, const QString& name, const QString& thumbNail, bool overWrite);

  [[nodiscard]] std::shared_ptr<ccview::CCCardController> getPageController(qint64 tabId) const;
  void setPageController(qint64 tabId, std::shared_ptr<ccview::CCCardController> controller);
  // Forgets the tab's controller when it is still `controller` (a page that
  // goes leaves a newer page's controller alone).
  void removePageController(qint64 tabId, const ccview::CCCardController* controller);
  [[nodiscard]] std::size_t pageControllerCount() const { return _pageControllers.size(); }

  // A canvas changed (every pointer move of a drag): kept at once, written
  // and shared at the coalesced rate.
  void updateTabConfigs(qint64 tabId, std::vector<ccview::CCCardConfig> configs, ccview::CCLayoutConfig layout);
  // A new card of `type`, 20 px further than the last and in front of all.
  void addComponent(const QString& type, qint64 tabId);
  bool removeCCViewFromTab(const QString& cardId, qint64 tabId);
  // The workspace's bounds: user templates, and cards over all its pages.
  static constexpr std::size_t kMaxUserTemplates = 200;
  static constexpr std::size_t kMaxDocumentCards = 20000;
  // Whether `pages` fit into the workspace as new templates.
  [[nodiscard]] bool canImport(const std::vector<CustomPageInfo>& pages) const;
  // Saves each page as a new user template under an id no page has; false,
  // and nothing changed, when they would pass the workspace's bounds.
  bool importTemplate(std::vector<CustomPageInfo> pages);
  // Built-in templates are refused (logged).
  void modifyTemplateName(qint64 templateId, const QString& name);
  void deleteTemplate(qint64 templateId);

  // Writes the document now and shares it (main window), e.g. at the end of
  // a gesture, at sign-out and at quit; nothing when nothing is pending. The
  // text is made on the window's thread unless it is made already.
  void flush();
  // The same for the changes as they come: the document's text is made on
  // the thread pool, then written and shared on the window's thread.
  void flushSoon();
  // Whether the document's text is being made on the thread pool.
  [[nodiscard]] bool isSerialising() const { return _serialising; }
  // Runs on the pool thread before each text is made (tests hold it there).
  static std::function<void()>& serialiseHookForTesting();
  // Writes the document now, and shares (every change of the document does).
  void updateCache();
  [[nodiscard]] bool isWritePending() const { return _writePending; }
  // A write failed and no later one has been made yet.
  [[nodiscard]] bool isWriteFailing() const { return _writeFailing; }
  // Counters for the benches.
  [[nodiscard]] int writesMade() const { return _writesMade; }
  [[nodiscard]] int sharesMade() const { return _sharesMade; }
  // Completes, on the window's thread, once the writes given so far are made.
  void whenWritten(std::function<void()> done);

  void dispose();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // While a change's text is made on the pool its share waits for the text.
  void didNotifyListeners() override;

private:
  void load();
  void dropData();
  void onUserEvent(bool signedIn);
  CustomData& mutableData();
  // Writes the document (and shares) at once / at the coalesced rate.
  void changed(bool coalesced);
  void scheduleFlush();
  void writeNow();
  [[nodiscard]] storage::DiskWriter* writer();
  void writeValue(const QString& key, storage::Value value);
  // A write's answer; `whole` when it carried the document, the grid switch
  // and the selected tab.
  void onWritten(quint64 seq, bool whole, const storage::Status& status, const QString& what);
  // Forgets failures of writes given before (another box is bound now).
  void resetWriteFailures();
  [[nodiscard]] bool canWrite() const;
  [[nodiscard]] qint64 newId() const;
  // sharedData's text when the quoted document is ready, else none.
  [[nodiscard]] std::optional<std::string> readyShareText() const;
  // The document's JSON text, made once per change.
  [[nodiscard]] const std::string& documentText() const;
  // The document changed: its text is to be made again.
  void documentChanged();
  void stopWatchingChanges();
  QCoro::Task<void> serialiseThenFlush();

  std::optional<CustomData> _data;
  mutable std::optional<std::string> _documentText;
  // _documentText as a JSON string value, quoted where the text was made.
  std::optional<std::string> _quotedDocumentText;
  quint64 _documentGeneration = 0;
  bool _serialising = false;
  std::vector<std::function<void()>> _afterSerialise;
  mutable std::optional<CustomData> _defaults;
  std::map<qint64, std::shared_ptr<ccview::CCCardController>> _pageControllers;
  bool _showGridBg = false;
  qint64 _selectTabId = 0;
  std::optional<QSizeF> _canvasSize;
  streams::PublishSubject<bool> _dataSharedSubject;
  streams::PublishSubject<CustomAction> _customAction;

  // The user box the document was read from (main window); writes go there.
  std::optional<QString> _loadedBox;
  // A stored text that was not JSON, kept aside with the first new write.
  std::optional<QString> _unreadable;
  std::shared_ptr<storage::DiskWriter> _writer;
  bool _writePending = false;
  bool _sharePending = false;
  bool _watchingRelease = false;
  QTimer _writeTimer;
  // Writes are numbered; answers of writes before `_writeSeqFloor` went to
  // a box no longer bound. While failing, each write carries everything and
  // the retry timer writes again with back-off.
  quint64 _writeSeq = 0;
  quint64 _writeSeqFloor = 0;
  quint64 _lastFailedSeq = 0;
  bool _writeFailing = false;
  bool _failureTold = false;
  int _retryDelayMs = kFirstRetryMs;
  QTimer _retryTimer;
  int _writesMade = 0;
  int _sharesMade = 0;
  streams::Subscription _userEvents;
};

}  // namespace qorvi::providers::custom
