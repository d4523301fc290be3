/*
 * Runs a prepared export from its first file to the push that ends it. `run_export_job` clears
 * leftovers from the target folder, then an `ExportRun` writes loose files in batches or one
 * archive, and may pass the result to the mail program. Handled files go through `count_file`,
 * which updates the run's copy of the progress and publishes it. The `end` methods merely set the
 * outcome in that copy; `run` publishes it last, with the slot freed.
 */
#include "export/export_job.h"

#include "export/folder_export.h"
#include "export/mail_handoff.h"
#include "export/zip_export.h"
#include "platform/pending_file.h"

namespace grove {
namespace {

/// One run of a job. While it holds the slot nobody else changes the progress record, so it works on a copy.
class ExportRun {
 public:
  // Copies the record that was pushed before the thread started, so the total and the target's
  // paths are already in it. The cancel flag is a reference, so each check sees its present value.
  explicit ExportRun(const ExportJob& job)
      : job_(job), cancelled_(job.state.control.cancelled), progress_(job.state.progress.copy()) {}

  void run() {
    try {
      if (job_.target.archive)
        export_to_archive(*job_.target.archive);
      else
        export_to_folder();
    } catch (const std::exception& failure) {
      // An archive's path stands in the record from the start, and must not point at a file that
      // was never finished.
      progress_.output_path.reset();
      end_in_error(job_.target.archive ? "ZIP-Export fehlgeschlagen: " : "Export fehlgeschlagen: ", failure.what());
    }
    // Comes last: the `FolderExport` or `ZipExport` is destroyed by now, and the next export may
    // claim the slot as soon as this is pushed.
    progress_.is_exporting = false;
    push_export_progress(job_, progress_);
  }

 private:
  void export_to_folder() {
    const std::optional<Path> last_file = write_files();
    // A cancel outranks the result, even when files were written. The message then tells how many.
    if (cancelled_) {
      end(ExportStatus::cancelled, fmt::format("Export abgebrochen ({} fertig).", progress_.exported_ok));
    } else if (!last_file) {
      end(ExportStatus::error, "Keine Datei konnte exportiert werden.");
      progress_.error = "Export fehlgeschlagen.";
    } else {
      progress_.output_path = last_file;
      if (job_.request.open_in_email)
        hand_to_mail_program(*last_file, "Datei", "Anhang");
      else
        end(ExportStatus::done, folder_summary(last_file->filename()));
    }
  }

  /// Answers the last file that was written.
  std::optional<Path> write_files() {
    FolderExport folder(*job_.target.held, job_.request, cancelled_);
    std::optional<Path> last_file;
    const auto commit = [&] {
      for (const std::optional<Path>& file : folder.commit()) {
        if (file) last_file = file;
        count_file("Exportiert", file.has_value());
      }
    };
    for (const ExportItem& item : job_.items) {
      // Commits what was added so far when the next item no longer fits. The cancel is read after
      // that, so one that came during the commit still stops this item.
      if (!folder.has_room_for(item)) commit();
      if (cancelled_) break;
      folder.add(item);
    }
    // Also runs after a cancel, so that what it answers for the files already added is counted.
    commit();
    return last_file;
  }

  std::string folder_summary(const std::string& last_name) const {
    // Reached with at least one file written. Failures are asked about first: one written and one
    // failed gives "1 exportiert, 1 fehlgeschlagen."
    if (progress_.failed > 0)
      return fmt::format("{} exportiert, {} fehlgeschlagen.", progress_.exported_ok, progress_.failed);
    if (progress_.exported_ok == 1) return last_name + " erfolgreich exportiert!";
    return fmt::format("{} Dateien erfolgreich exportiert!", progress_.exported_ok);
  }

  void export_to_archive(const Path& archive) {
    if (!write_archive(archive)) {
      progress_.output_path.reset();
      end(ExportStatus::cancelled, "ZIP-Export abgebrochen.");
    } else if (job_.request.open_in_email) {
      hand_to_mail_program(archive, "ZIP", "ZIP-Anhang");
    } else {
      end(ExportStatus::done, archive_summary(archive.filename()));
    }
  }

  /// False when it was cancelled.
  bool write_archive(const Path& archive) {
    ZipExport zip(*job_.target.held, archive.filename(), job_.request, cancelled_);
    for (const ExportItem& item : job_.items) {
      if (cancelled_) return false;
      const bool is_added = ignoring_failure([&] { zip.export_file_to_zip(item); });
      // A file given up during a cancel does not count as failed. One that was added all the same
      // is counted, and the next round, if there is one, ends the loop.
      if (!is_added && cancelled_) return false;
      count_file("ZIP", is_added);
      // The rest could take hours to encode.
      if (zip.is_doomed()) break;
    }
    if (progress_.exported_ok == 0) fail("Keine Dateien konnten in das ZIP-Archiv exportiert werden.");
    zip.complete();
    return true;
  }

  std::string archive_summary(const std::string& name) const {
    if (progress_.failed == 0) return fmt::format("{} Dateien in {} exportiert!", progress_.exported_ok, name);
    return fmt::format("{} in {} exportiert, {} fehlgeschlagen.", progress_.exported_ok, name, progress_.failed);
  }

  /// The two words are what the messages call the file by itself and as an attachment.
  void hand_to_mail_program(const Path& file, std::string_view as_file, std::string_view as_attachment) {
    try {
      // A `Failure` caught here leaves `output_path` in place, unlike an exception that reaches
      // `run`: the export itself succeeded, and the file can still be used.
      send_mail_with_attachment(file, progress_.exported_ok);
      end(ExportStatus::done, fmt::format("E-Mail mit {} geöffnet ({})!", as_attachment, file.filename().native()));
    } catch (const Failure& failure) {
      end_in_error(fmt::format("{} erstellt, aber E-Mail-Programm konnte nicht geöffnet werden: ", as_file),
                   failure.what());
    }
  }

  void count_file(std::string_view label, bool is_exported) {
    ++progress_.current;
    // Keeps `current` equal to `exported_ok` plus `failed`. If the second of three files fails,
    // the push after it says 2 / 3, with one in each count.
    ++(is_exported ? progress_.exported_ok : progress_.failed);
    progress_.message = fmt::format("{}: {} / {}…", label, progress_.current, progress_.total);
    push_export_progress(job_, progress_);
  }

  void end(ExportStatus status, std::string message) {
    progress_.status = status;
    progress_.message = std::move(message);
  }

  void end_in_error(const std::string& prefix, const std::string& error) {
    // `message` gets the whole sentence, `error` the cause alone.
    end(ExportStatus::error, prefix + error);
    progress_.error = error;
  }

  const ExportJob& job_;
  const std::atomic<bool>& cancelled_;
  ExportProgress progress_;
};

}  // namespace

void push_export_progress(const ExportJob& job, const ExportProgress& progress) {
  *job.state.progress.lock() = progress;
  // The lock ended with the statement above, so the event goes out without it, and whoever reads
  // the record now finds the new one.
  job.events.emit(kExportProgressEvent, progress);
}

void run_export_job(const ExportJob& job) {
  // Has to come before the run, while no unfinished file of its own lies in the folder.
  remove_abandoned_files(*job.target.held, job.spare);
  ExportRun(job).run();
}

}  // namespace grove
