// Sidecars with a great many keywords, as some programs write them.

#include <fmt/ranges.h>

#include "db/tags.h"
#include "db/transaction.h"
#include "support/app/test_app.h"
#include "support/measure.h"
#include "support/testing.h"
#include "xmp/sidecar_text.h"

namespace grove {
namespace {

constexpr int kRuns = 5;
constexpr int kParts = 10;

/// Each tag is one keyword and one path: 200,000 list items for 100,000 tags.
SidecarData with_tags(int count) {
  SidecarData data{.rating = 3};
  for (int tag = 0; tag < count; ++tag) data.tags.push_back(fmt::format("Orte > Ort {} > Motiv {}", tag % 97, tag));
  return data;
}

/// The work on a whole sidecar against the same work on a tenth of it, ten times: what it costs beyond linear time.
/// Both keep every tag in hash sets, which outgrow the processor's caches long before 100,000 tags; quadratic work
/// would show as ten times.
void measure_text() {
  const SidecarData whole = with_tags(100'000);
  const SidecarData part = with_tags(100'000 / kParts);
  const std::string whole_text = render_sidecar_xmp(whole);
  const std::string part_text = render_sidecar_xmp(part);
  const auto ten_times = [&](const std::function<void()>& work) {
    return [&, work] {
      for (int run = 0; run < kParts; ++run) work();
    };
  };

  const auto read_whole = [&] { parse_sidecar_xmp(whole_text); };
  const auto read_part = [&] { parse_sidecar_xmp(part_text); };
  report_ratio("reading a sidecar of 200,000 keywords / ten of 20,000", kRuns, Timed{read_whole},
               Timed{ten_times(read_part)}, 4);

  // A stranger's sidecar may hold one path of a great many levels, each of whose tails may be a keyword.
  const SidecarData deep{.tags = {fmt::format("{}", fmt::join(std::vector<std::string>(100'000, "Ebene"), " > "))}};
  const SidecarData shallow{.tags = {fmt::format("{}", fmt::join(std::vector<std::string>(10'000, "Ebene"), " > "))}};
  const std::string deep_text = render_sidecar_xmp(deep);
  const std::string shallow_text = render_sidecar_xmp(shallow);
  report_ratio("reading a path of 100,000 levels / ten of 10,000", kRuns, Timed{[&] { parse_sidecar_xmp(deep_text); }},
               Timed{ten_times([&] { parse_sidecar_xmp(shallow_text); })}, 4);

  const auto merge_whole = [&] { merge_sidecar_xmp(whole_text, whole); };
  const auto merge_part = [&] { merge_sidecar_xmp(part_text, part); };
  report_ratio("merging into it / into ten of 20,000", kRuns, Timed{merge_whole}, Timed{ten_times(merge_part)}, 2.5);
}

/// A rating whose sidecar holds 200,000 keywords answers as quickly as a pick flag, which writes no sidecar.
void measure_rating() {
  TestApp app;
  const Path photo = make_file(app.folder / "photos/a.jpg");
  make_file(photo.string() + ".xmp", render_sidecar_xmp(with_tags(100'000)));
  const RootId root = app.link_folder(photo.parent_path(), {.xmp_mode = "read_write"});
  const AssetId id = app.asset_at(root, "a.jpg");
  {
    // More than an import takes from one sidecar: the catalog is given them directly.
    const auto db = app.catalog().lock();
    with_immediate_transaction(*db, [&] {
      for (const std::string& tag : with_tags(100'000).tags) assign_tag_to_asset(*db, {&id, 1}, tag);
    });
  }

  int rating = 0;
  const auto rate = [&] { app.call("set_asset_rating", json_object("assetId", id, "rating", ++rating % 5)); };
  const auto pick = [&] { app.call("set_asset_pick_flag", json_object("assetId", id, "pickFlag", "pick")); };
  // Both take well under a millisecond, so it takes many runs to steady the ratio.
  constexpr int kQuickRuns = 41;
  report_ratio("rating it / setting a pick flag", kQuickRuns, Timed{rate}, Timed{pick}, 5);
}

}  // namespace
}  // namespace grove

int main() {
  return grove::run_as_main([] {
    grove::measure_text();
    grove::measure_rating();
  });
}
