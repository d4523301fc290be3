#pragma once

#include "ai/ai_state.h"
#include "base/events.h"
#include "base/jobs.h"
#include "commands/data_paths.h"
#include "commands/window_host.h"
#include "db/connection.h"
#include "export/export_records.h"
#include "indexing/file_watchers.h"
#include "indexing/preview_cache.h"
#include "indexing/scan_state.h"
#include "organise/sidecars.h"
#include "platform/mounts.h"
#include "settings/settings.h"
#include "slideshow/export_state.h"
#include "video/convert_jobs.h"
#include "video/media_server.h"

namespace grove {

/// All that the program holds while it runs. Only command handlers and start-up see it whole: a service gets the parts
/// it needs. The parts come to life in the order written here, and outlive every command and every job thread.
struct AppState {
  AppState(DataPaths data_paths, EventSink& sink, WindowHost& host, JobThreads& threads, const MountTable& mount_table,
           CatalogConnection write, CatalogConnection read)
      : paths(std::move(data_paths)),
        events(sink),
        window(host),
        jobs(threads),
        mounts(mount_table),
        catalog_write(std::move(write)),
        catalog_read(std::move(read)) {}

  const DataPaths paths;
  EventSink& events;
  WindowHost& window;
  JobThreads& jobs;
  const MountTable& mounts;

  Catalog catalog_write;
  /// The grid's and the map's, which remember what they found on it, and any other read that has neither the brief lane
  /// nor a connection of its own.
  Catalog catalog_read;
  /// Only for the brief lane's reads of a few rows, so that none of them waits behind a long read.
  Catalog catalog_brief{open_read_connection(paths.catalog, paths.cache)};

  /// A connection of its own for a long read that remembers nothing, so that reads run side by side.
  CatalogConnection open_reader() const { return open_read_connection(paths.catalog, paths.cache); }

  MediaServer media_server{open_read_connection(paths.catalog, paths.cache), mounts};

  SettingsStore settings{paths.settings};

  ScanState scan;
  HdPreviewPruner preview_pruner;
  WatcherState watcher;
  SidecarWriteBack sidecars{catalog_write, mounts, jobs};

  AiState ai{paths.models};
  ConvertJobsState convert_jobs{catalog_write, mounts, events, jobs};
  SlideshowExportState slideshow_export;
  ExportState file_export;
};

}  // namespace grove
