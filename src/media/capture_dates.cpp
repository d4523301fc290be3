#include "media/capture_dates.h"

#include <algorithm>

#include "base/text.h"

namespace grove {
namespace {

constexpr std::string_view kDigits = "0123456789";

// Scans of old prints carry their real dates; a camera's clock never went back further.
constexpr int kFirstCaptureYear = 1800;
constexpr int kLastCaptureYear = 2100;
constexpr Epoch kQuickTimeZero = -2'082'844'800;

bool is_capture_year(int year) {
  return year >= kFirstCaptureYear && year <= kLastCaptureYear;
}

/// Takes a text apart from the left. After the first thing that is not as expected, it stays failed.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  int number(std::size_t min_digits, std::size_t max_digits) {
    const std::size_t count = std::min({rest_.find_first_not_of(kDigits), rest_.size(), max_digits});
    failed_ |= count < min_digits;
    const auto value = parse_integer(rest_.substr(0, count));
    rest_.remove_prefix(count);
    return static_cast<int>(value.value_or(0));
  }

  int number(std::size_t digits) { return number(digits, digits); }

  /// Takes the next character if it is one of `choices`.
  bool accept(std::string_view choices) {
    if (rest_.empty() || choices.find(rest_.front()) == std::string_view::npos) return false;
    rest_.remove_prefix(1);
    return true;
  }

  Scanner& expect(std::string_view choices) {
    failed_ |= !accept(choices);
    return *this;
  }

  Scanner& skip(std::string_view choices) {
    while (accept(choices)) {
    }
    return *this;
  }

  bool matched_all() const { return !failed_ && rest_.empty(); }

 private:
  std::string_view rest_;
  bool failed_ = false;
};

std::optional<Epoch> to_epoch_with_leap_second(CivilTime time) {
  if (time.second == 60) time.second = 59;
  return to_epoch(time);
}

/// `text` is a whole date; an empty `separator` stands for none.
std::optional<Epoch> noon_of(std::string_view text, std::string_view separator) {
  Scanner scanner(text);
  const auto next_part = [&] { return (separator.empty() ? scanner : scanner.expect(separator)).number(2); };
  const CivilTime noon{scanner.number(4), next_part(), next_part(), 12};
  if (!scanner.matched_all() || noon.year < 1985 || noon.year > 2040) return std::nullopt;
  return to_epoch(noon);
}

std::optional<Epoch> find_separated_date(std::string_view stem) {
  constexpr std::size_t kLength = 10;
  for (; stem.size() >= kLength; stem.remove_prefix(1)) {
    const std::string_view separator = stem.substr(4, 1);
    if (separator != "-" && separator != "_" && separator != ".") continue;
    if (const auto date = noon_of(stem.substr(0, kLength), separator)) return date;
  }
  return std::nullopt;
}

std::optional<Epoch> find_compact_date(std::string_view stem) {
  while (!stem.empty()) {
    const std::string_view run = stem.substr(0, stem.find_first_not_of(kDigits));
    if (const auto date = noon_of(run, "")) return date;
    stem.remove_prefix(std::max<std::size_t>(run.size(), 1));
  }
  return std::nullopt;
}

}  // namespace

std::optional<Epoch> parse_exif_datetime(std::string_view text) {
  Scanner scanner(trim(text));
  // Some cameras pad with blanks in place of zeros.
  const auto next_part = [&] { return scanner.expect(":-").skip(" ").number(1, 2); };
  CivilTime time{scanner.number(4), next_part(), next_part(), scanner.skip(" \t").number(1, 2), next_part()};
  if (!scanner.matched_all()) time.second = next_part();
  if (!scanner.matched_all() || !is_capture_year(time.year)) return std::nullopt;
  return to_epoch_with_leap_second(time);
}

bool is_possible_capture_time(Epoch time) {
  const auto utc = to_utc(time);
  return utc && is_capture_year(utc->year) && time != 0 && time != kQuickTimeZero;
}

std::optional<Epoch> parse_rfc3339(std::string_view text) {
  Scanner scanner(text);
  const auto after = [&](std::string_view separators) { return scanner.expect(separators).number(2); };
  const CivilTime time{scanner.number(4), after("-"), after("-"), after("Tt "), after(":"), after(":")};
  if (scanner.accept(".")) scanner.expect(kDigits).skip(kDigits);

  const bool is_utc = scanner.accept("Zz");
  if (!is_utc) {
    const bool is_behind = scanner.accept("-");
    const int hours = is_behind ? scanner.number(2) : after("+");
    // Apple writes the offset without its colon.
    scanner.accept(":");
    const int minutes = scanner.number(2);
    if (hours > 23 || minutes > 59) return std::nullopt;
  }
  const auto digits = to_epoch_with_leap_second(time);
  if (!scanner.matched_all() || !digits) return std::nullopt;
  // With its offset, a time is written in the clock of the place where it was taken.
  if (!is_utc) return digits;
  // A zeroed clock is a zero in UTC, whatever this machine's zone.
  if (!is_possible_capture_time(*digits)) return std::nullopt;
  return wall_clock_at(*digits);
}

std::optional<Epoch> date_from_filename(const Path& path) {
  const std::string stem = path.stem();
  if (const auto date = find_separated_date(stem)) return date;
  return find_compact_date(stem);
}

}  // namespace grove
