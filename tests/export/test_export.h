#pragma once

#include "export/export_start.h"
#include "support/recorded_events.h"
#include "support/test_catalog.h"
#include "support/test_media.h"
#include "support/test_mounts.h"

namespace grove {

/// A library of one root, and the export's state beside it.
struct TestExport : TestCatalog {
  const Path data_folder = folder / "data";
  const Path photos = folder / "photos";
  const Path out = folder / "out";
  const RootId root = seed_root(db, photos);
  /// Unchanged and loose, into `out`, unless a test says otherwise.
  ExportRequest request{.format = "original", .output_dir = out, .quality = 90, .as_zip = false};
  TestMounts mounts;
  ExportState state;
  RecordedEvents events;
  JobThreads jobs;

  /// Catalogues a file below `photos`, with its identity if it is there, and adds it to the request.
  Path choose(const Path& file, const SeededAsset& asset = {});
  Path choose_video(const Path& file) { return choose(file, {.media_type = "video"}); }

  /// Turns the request into one for the archive of that name in `out`.
  Path into_archive(const std::string& name = "Export.zip");

  ExportProgress start();
  /// Waits for the job's end.
  ExportProgress finish();
  ExportProgress run();

  /// Of all progress events so far.
  std::vector<std::string> messages() const;
};

/// What a program prints. The test fails unless it succeeds.
std::string output_of(const Path& program, const std::vector<std::string>& arguments);

/// Has Python's zipfile check the archive, and answers this expression of each of its entries `e`.
std::vector<std::string> zip_entries(const Path& archive, const std::string& expression = "e.filename");

}  // namespace grove
