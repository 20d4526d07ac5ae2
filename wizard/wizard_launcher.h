#pragma once
// One launch of the wizard over a host: what a click on the add-in's buttons, or the standalone
// `vendix-wizard`, runs.
#include <QString>

#include "host/host.h"
#include "host/page_state.h"
#include "settings/settings_store.h"
#include "wizard/user_interaction.h"

class QWidget;

namespace vendix::wizard {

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
};

/// A click: reads the product form at the host's cursor, runs the first-run flow, shows the wizard
/// window modally (through `ui.execDialog`) and returns when it has closed. Without an insertion
/// the reader's marker leaves the page again.
void LaunchFromClick(const LaunchRequest& request);

}  // namespace vendix::wizard
