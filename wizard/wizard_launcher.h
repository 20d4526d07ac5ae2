#pragma once
// One launch of the wizard over a host: what a click on the add-in's buttons, or the standalone
// `vendix-wizard`, runs.
#include <QString>
#include <functional>

#include "host/host.h"
#include "text/page_encoding.h"
#include "host/page_state.h"
#include "model/platform.h"
#include "settings/current_settings.h"
#include "settings/settings_store.h"
#include "wizard/user_interaction.h"

class QWidget;

namespace vendix::preview {
class PagePreview;
}

namespace vendix::wizard {

class FormWizard;

/// What a launch may add to the window; every member may be left empty.
struct LaunchHooks {
  /// The user's money format and number test; null: the system locale's.
  const MoneyFormat* money = nullptr;
  const NumberTest* numbers = nullptr;
  /// Replaces the launch's options dialog in the first-run flow and behind "&Options"; its
  /// Apply changes `current`. Empty: the real dialog.
  std::function<void(CurrentSettings& current)> runOptionsDialog;
  /// Runs just before the window is shown, once the launch has put in the option editor and its
  /// dialogs (LaunchDialogs).
  std::function<void(FormWizard& window, CurrentSettings& current)> prepareWindow;
  /// An insertion changed the page (the standalone window saves the file then).
  std::function<void()> pageChanged;
  /// Step 3's rendered preview (the programs give the engine's; empty: none) and the folder its
  /// images resolve against.
  std::function<preview::PagePreview*()> makeCodePreview;
  QString pageFolder;
};

struct LaunchRequest {
  Host& host;
  /// The reader's state, kept by the caller across launches.
  PageState& page;
  SettingsStore& store;
  UserInteraction& ui;
  /// The name of the host actually served; captions and messages name it.
  QString hostName;
  /// The window the wizard is modal over; null on its own.
  QWidget* parent = nullptr;
  LaunchHooks hooks = {};
  /// The encoding of the page's bytes: the form read is decoded from it, inserted HTML encoded
  /// into it (characters it cannot hold as character references).
  PageEncoding encoding = PageEncoding::Utf8;
};

/// A click: reads the product form at the host's cursor, runs the first-run flow, loads the
/// launch's dialogs, shows the complete wizard window modally (through `ui.execDialog`) and
/// returns when it has closed and the dialogs are unloaded. Without an insertion the reader's
/// marker leaves the page again.
void LaunchFromClick(const LaunchRequest& request);

/// The host's name while the wizard works without a page.
inline constexpr char kClipboardHostName[] = "the Clipboard";

/// The wizard without a page: nothing is read, and the Insert buttons copy their box to the
/// clipboard and say so (the required-field message and the closing rule as on a page).
void LaunchOnClipboard(SettingsStore& store, UserInteraction& ui, const LaunchHooks& hooks = {},
                       QWidget* parent = nullptr);

}  // namespace vendix::wizard
