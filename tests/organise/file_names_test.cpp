/*
 * Checks which typed names is_portable_name accepts, and which neighbouring files
 * find_companion_files returns for a name and in what order.
 */
#include "organise/companions.h"
#include "organise/typed_names.h"
#include "support/testing.h"

namespace grove {
namespace {

TEST(TypedNames, KeepToTheRulesOfWindows) {
  for (const char* name : {"", ".", "..", "Urlaub.", "a ", "a:b.jpg", "x|y.jpg", "a\\b", "a\tb", "a\x7F", "a\u0085b",
                           "nul", "NUL.txt", "com1.jpeg", "Lpt3.tar.gz"})
    EXPECT_FALSE(is_portable_name(name)) << name;
  // The explicit length carries the zero byte into the string; as a plain literal it would end
  // after "a", a valid name.
  EXPECT_FALSE(is_portable_name(std::string("a\0b", 3)));
  for (const char* name : {"COM0.jpg", "LPT10.jpg", "CONSOLE.jpg", ".con", "Grüße\u00A0…ą.jpg"})
    EXPECT_TRUE(is_portable_name(name)) << name;
}

TEST(Companions, AreListedOnceWithTheAppendedOnesFirst) {
  const TemporaryFolder folder;
  for (const char* name : {"a.AAE", "a.xmp", "a.MOD.moff", "a.MOD.modd", "a.modd", "A.xmp"}) make_file(folder / name);
  // The link bears a fitting name but must not be listed. Nor is a.modd, since .modd counts only
  // when appended to the full name.
  std::filesystem::create_symlink(folder / "a.xmp", folder / "a.MOD.xmp");
  const OpenFolder open = OpenFolder::open(folder.path());
  EXPECT_THAT(find_companion_files(open, "a.MOD"), ElementsAre("a.MOD.modd", "a.MOD.moff", "a.xmp", "a.AAE"));
  // Without an extension, appending and replacing give the same name, so A.xmp must not appear
  // twice.
  EXPECT_THAT(find_companion_files(open, "A"), ElementsAre("A.xmp"));
  EXPECT_THAT(find_companion_files(open, "b.jpg"), IsEmpty());
  make_file(folder / "b.jpg.XMP");
  make_file(folder / "b.XMP");
  EXPECT_THAT(find_companion_files(open, "b.jpg"), ElementsAre("b.jpg.XMP", "b.XMP"));
}

}  // namespace
}  // namespace grove
