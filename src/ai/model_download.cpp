/*
 * Downloads the files of a model set over HTTPS on a background thread and puts each one into the
 * models folder once it has passed its checks. `download_ai_model` marks the set as downloading
 * and starts the thread, which skips files that are already whole and fetches the others one by
 * one. A body is streamed into a `.part` file and hashed on the way, then checked for length, pin
 * and format before it is renamed to its target. Progress and failure reach the user through
 * `AiState::downloads`, each change followed by an event.
 */
#include "ai/model_download.h"

#include <fcntl.h>

#include <algorithm>

#include "base/scope_exit.h"
#include "base/text.h"
#include "base/throttle.h"
#include "platform/https_client.h"
#include "platform/pending_file.h"
#include "platform/sha256.h"

namespace grove {
namespace {

/// Hears which share of one file has arrived, from 0 to 1.
using FractionReport = std::function<void(double)>;

constexpr std::chrono::milliseconds kReportInterval{250};
// Reported while the server has announced no length, so the bar stands in the middle of the file's
// share.
constexpr double kUnknownFraction = 0.5;

struct ReceivedBody {
  std::uint64_t bytes = 0;
  std::string sha256_hex;
};

// A file without a pin matches whatever it holds. Only the pin's hex is lowered here, so
// `sha256_hex` must come in lower case.
bool matches_pin(const ModelFileSpec& spec, std::uint64_t bytes, const std::string& sha256_hex) {
  return !spec.pin || (bytes == spec.pin->bytes && sha256_hex == to_ascii_lower(spec.pin->sha256_hex));
}

bool is_whole(const Path& path, const ModelFileSpec& spec) {
  const auto check = [&] {
    validate_model_file(path, spec.file_name, spec.min_bytes);
    // Hashing a file of the wrong size would only waste the time.
    return !spec.pin ||
           (file_status(path).size == spec.pin->bytes && matches_pin(spec, spec.pin->bytes, sha256_of_file(path)));
  };
  // A failed check, as for a file that does not validate, counts as not whole: the file is then
  // fetched again instead of ending the download.
  return ignoring_failure(check).value_or(false);
}

void fail_integrity_check(const ModelFileSpec& spec) {
  fail("Integritätsprüfung für {} fehlgeschlagen (Hash-Mismatch)", spec.file_name);
}

void fail_as_too_large(const ModelFileSpec& spec) {
  fail("Download fehlgeschlagen ({}): größer als {} Bytes", spec.file_name, spec.largest_bytes());
}

/// Answers the announced length, or 0.
std::uint64_t request_file(HttpsClient& client, const ModelFileSpec& spec) {
  const ResponseHead head = with_prefix(fmt::format("Download fehlgeschlagen ({}): ", spec.file_name),
                                        [&] { return client.get(spec.url()); });
  // Integer division keeps the hundreds: 206 gives 2 and passes, 404 gives 4 and fails.
  if (head.status / 100 != 2) fail("Download-Fehler {} für {}", describe_http_status(head.status), spec.file_name);
  // An error or login page can arrive with a success status. Matching the start also catches a
  // type with parameters, such as `text/html; charset=utf-8`.
  if (to_ascii_lower(head.content_type).starts_with("text/html"))
    fail("Unerwarteter Content-Type '{}' beim Download von {}", head.content_type, spec.file_name);
  const std::uint64_t announced = head.content_length.value_or(0);
  if (announced > spec.largest_bytes()) fail_as_too_large(spec);
  // Another size is another file, which need not be fetched to be refused.
  if (spec.pin && announced > 0 && announced != spec.pin->bytes) fail_integrity_check(spec);
  return announced;
}

ReceivedBody receive_body(HttpsClient& client, const ModelFileSpec& spec, std::uint64_t announced, const Path& part,
                          const FractionReport& report) {
  constexpr std::string_view kWriteFailure = "Schreibfehler beim Download: ";
  // `O_TRUNC` empties a part left by an earlier attempt, so that old bytes cannot follow the new
  // ones. `O_NOFOLLOW` makes the opening fail if the name is a symbolic link, instead of writing
  // to where it points.
  const Descriptor file = with_prefix("Datei erstellen fehlgeschlagen: ", [&] {
    return Descriptor::open(part, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, file_mode_for(Readers::owner));
  });
  std::uint64_t received = 0;
  Sha256 digest;
  Throttle reports(kReportInterval);
  while (true) {
    const std::string block = with_prefix("Lesefehler beim Download: ", [&] { return client.read(); });
    if (block.empty()) break;
    received += block.size();
    // Checked for each block and before it is written, because the server may have announced no
    // length; the part never outgrows the limit.
    if (received > spec.largest_bytes()) fail_as_too_large(spec);
    digest.feed(block);
    with_prefix(kWriteFailure, [&] { file.write_all(block); });
    if (reports.is_due())
      report(announced > 0 ? std::min(1.0, double(received) / double(announced)) : kUnknownFraction);
  }
  // The data must be on disk before the caller renames the file, or a crash could leave the final
  // name on incomplete contents.
  with_prefix(kWriteFailure, [&] { file.sync(); });
  return {received, digest.hex_digest()};
}

void download_file(HttpsClient& client, const ModelFileSpec& spec, const Path& target, const FractionReport& report) {
  const std::uint64_t announced = request_file(client, spec);
  // A fixed name, so that the next attempt reuses what a crash has left.
  const Path part = target.native() + ".part";
  // Runs on every way out. After a success the part has already been renamed, so there is nothing
  // left to remove, and a failure to remove it must not hide the real one.
  const ScopeExit remove_part([&] { ignoring_failure([&] { remove_file(part); }); });

  const ReceivedBody body = receive_body(client, spec, announced, part, report);
  // Without an announced length only the minimum counts. With 1000 bytes announced, a body of 900
  // is refused even if the minimum is 500.
  if (body.bytes < spec.min_bytes || (announced > 0 && body.bytes != announced))
    fail("Download unvollständig für {} ({} / {} Bytes)", spec.file_name, body.bytes, announced);
  if (!matches_pin(spec, body.bytes, body.sha256_hex)) fail_integrity_check(spec);
  validate_model_file(part, spec.file_name, spec.min_bytes);
  with_prefix("Modelldatei speichern fehlgeschlagen: ", [&] { replace_file_atomically(part, target); });
}

void model_download_thread(AiState& ai, EventSink& events, const ModelSet& set, const std::stop_token& stop) {
  const auto publish = [&](ModelDownloadState state) {
    // Replaces the whole entry, so a field that the caller does not name falls back to its
    // default; that is how the last state ends `downloading`. The lock is released at the end of
    // this statement, before the event goes out.
    ai.downloads.lock()->insert_or_assign(set.id, std::move(state));
    events.ai_status_updated();
  };
  try {
    download_model_files(ai.models_dir, set.files, stop,
                         [&](double percent) { publish({.progress_pct = percent, .downloading = true}); });
    // Comes before the final state, so that whoever reacts to the 100 percent no longer meets the
    // models loaded from the old files.
    forget_loaded_models(ai);
    publish({.progress_pct = 100});
  } catch (const std::exception& cause) {
    publish({.error = cause.what()});
  }
}

void mark_as_downloading(AiState& ai, const ModelSet& set) {
  // One lock spans the test and the change, so two calls for the same set cannot both pass. The
  // new state also wipes the error of an earlier attempt.
  const auto downloads = ai.downloads.lock();
  ModelDownloadState& state = (*downloads)[set.id];
  if (state.downloading) fail("Download läuft bereits.");
  state = {.downloading = true};
}

}  // namespace

void download_model_files(const Path& models_dir, std::span<const ModelFileSpec> files, const std::stop_token& stop,
                          const std::function<void(double)>& report) {
  create_folders(models_dir, Readers::owner);
  HttpsClient client = with_prefix("HTTP-Client Fehler: ", [&] { return HttpsClient(stop); });
  for (std::size_t index = 0; index < files.size(); ++index) {
    const auto report_fraction = [&](double fraction) {
      // Each file has an equal share, whatever its size: halfway through the second of four files
      // this gives (1 + 0.5) / 4 * 100 = 37.5.
      report((double(index) + fraction) / double(files.size()) * 100);
    };
    const Path target = models_dir / files[index].file_name;
    // Files that an earlier attempt completed are kept, so a retry goes on with the first one that
    // is not whole.
    if (!is_whole(target, files[index])) download_file(client, files[index], target, report_fraction);
    report_fraction(1);
  }
}

void download_ai_model(AiState& ai, EventSink& events, JobThreads& threads, std::string_view model_id) {
  const auto* const found = std::ranges::find(kModelSets, model_id, &ModelSet::id);
  if (found == kModelSets.end()) fail("Unbekanntes KI-Modell: {}", model_id);
  const ModelSet& set = **found;
  // Done on the caller's thread, so that a second request fails right here and not unseen in the
  // background.
  mark_as_downloading(ai, set);
  events.ai_status_updated();
  // The thread works on references: `ai` and `events` must outlive it, while `set` refers to the
  // catalogue's entry and not to a local of this call.
  threads.spawn("model-download",
                [&ai, &events, &set](const std::stop_token& stop) { model_download_thread(ai, events, set, stop); });
}

}  // namespace grove
