#include "organise/companions.h"
#include "organise/typed_names.h"
#include "support/testing.h"

namespace grove {
namespace {

TEST(TypedNames, KeepToTheRulesOfWindows) {
  for (const char* name : {"", ".", "..", "Urlaub.", "a ", "a:b.jpg", "x|y.jpg", "a\\b", "a\tb", "a\x7F", "a\u0085b",
                           "nul", "NUL.txt", "com1.jpeg", "Lpt3.tar.gz"})
    EXPECT_FALSE(is_portable_name(name)) << name;
  EXPECT_FALSE(is_portable_name(std::string("a\0b", 3)));
  for (const char* name : {"COM0.jpg", "LPT10.jpg", "CONSOLE.jpg", ".con", "Grüße\u00A0…ą.jpg"})
    EXPECT_TRUE(is_portable_name(name)) << name;
}

TEST(Companions, AreListedOnceWithTheAppendedOnesFirst) {
  const TemporaryFolder folder;
  for (const char* name : {"a.AAE", "a.xmp", "a.MOD.moff", "a.MOD.modd", "a.modd", "A.xmp"}) make_file(folder / name);
  EXPECT_THAT(find_companion_files(folder / "a.MOD"),
              ElementsAre(folder / "a.MOD.modd", folder / "a.MOD.moff", folder / "a.xmp", folder / "a.AAE"));
  EXPECT_THAT(find_companion_files(folder / "A"), ElementsAre(folder / "A.xmp"));
  EXPECT_THAT(find_companion_files(folder / "b.jpg"), IsEmpty());
  const Path appended = make_file(folder / "b.jpg.XMP");
  const Path replacing = make_file(folder / "b.XMP");
  EXPECT_THAT(find_companion_files(folder / "b.jpg"), ElementsAre(appended, replacing));
}

}  // namespace
}  // namespace grove
