#pragma once
// What a publish does: the files to send, in the order they are put in place, and the files to
// delete, found by content against the manifest of the destination.
#include <cstddef>
#include <string>
#include <vector>

#include "publish/manifest.h"
#include "publish/publish_files.h"
#include "publish/transport.h"

namespace vendix::publish {

struct PlannedUpload {
  std::string path;
  RemoteCopy copy;
  bool page = false;
  bool isNew = false;    ///< no earlier publish put it there
  bool waiting = false;  ///< an interrupted run already sent it under its temporary name
};

struct PublishOptions {
  bool deleteRemoved = false;  ///< delete what an earlier publish put there and the site no longer has
  std::size_t maxDeletes = 100;
};

struct PublishPlan {
  /// Assets first (style sheets after the pictures they show), new pages next, changed pages last.
  std::vector<PlannedUpload> uploads;
  std::vector<std::string> deletions;
  /// Files an interrupted run sent under a temporary name that are no longer wanted.
  std::vector<std::string> stale;
  /// More deletions than the options allow: nothing may be done.
  bool tooManyDeletions = false;
};

PublishPlan MakePlan(const std::vector<LocalFile>& files, const Manifest& manifest, const PublishOptions& options);

/// The name a file is sent under before its rename: ".NAME.vendix-up-DIGEST" in its own folder.
std::string TemporaryName(const std::string& path, const RemoteCopy& copy);

/// Records as published the files the server already holds with the same size as here, without
/// sending them; `adopted` counts them. A failure to list a folder other than its absence ends it.
TransportResult AdoptRemote(const std::vector<LocalFile>& files, Transport& transport, Manifest& manifest,
                            std::size_t& adopted);

}  // namespace vendix::publish
