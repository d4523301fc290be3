/*
 * Checks trimming, case mapping and cutting of Unicode text, strict number parsing, and date
 * conversions that give nothing for what cannot exist or be represented.
 */
#include "base/text.h"

#include "base/time.h"
#include "support/testing.h"

namespace grove {
namespace {

TEST(Text, KnowsUnicode) {
  EXPECT_EQ(trim("\u3000\t a b\u00A0\n"), "a b");
  EXPECT_EQ(trim(" \u2003"), "");
  EXPECT_EQ(trim(" \xFF "), "\xFF");
  EXPECT_EQ(to_upper("Straße"), "STRASSE");
  EXPECT_EQ(to_lower("ÄI"), "äi");
  EXPECT_EQ(to_ascii_lower("ÄI"), "Äi");
  // "ä" takes two bytes, so a limit of 2 falls inside it and the cut moves back to 1.
  EXPECT_EQ(truncate_utf8("aä", 2), "a");
}

TEST(Text, ParsesOnlyWholeNumbers) {
  EXPECT_EQ(parse_integer("+12"), 12);
  EXPECT_EQ(parse_number("-1.5e1"), -15.0);
  for (const char* text : {"", "+", "+-1", " 1", "1 ", "1.0", "9223372036854775808"})
    EXPECT_FALSE(parse_integer(text)) << text;
}

TEST(Time, ConvertsOnlyDatesThatExist) {
  EXPECT_EQ(to_epoch({2024, 2, 29, 12, 0, 1}), 1'709'208'001);
  // One second before the epoch belongs to the previous day and year.
  EXPECT_EQ(to_utc(-1), (CivilTime{1969, 12, 31, 23, 59, 59}));
  EXPECT_FALSE(to_epoch({2023, 2, 29}));
  EXPECT_FALSE(to_epoch({2023, 1, 1, 24}));
  EXPECT_FALSE(to_utc(std::numeric_limits<Epoch>::max()));
}

}  // namespace
}  // namespace grove
