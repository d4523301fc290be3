/*
 * Checks how a file reaches the user's mail program: through arguments of the program's own,
 * through xdg-email, or as an .eml draft. `RecordingDesktop` installs scripts as default programs,
 * and each notes its call in a log that `next_call` waits for and consumes. `parse_message` has
 * Python judge the drafts independently of the code that wrote them. The last two tests go through
 * a whole export, including the folder in which mails are kept.
 */
#include "base/text.h"
#include "export/eml_draft.h"
#include "export/mail_handoff.h"
#include "export/test_export.h"
#include "platform/environment.h"

namespace grove {
namespace {

constexpr std::string_view kNoMailProgram =
    "Kein kompatibles Standard-E-Mail-Programm gefunden. Die Datei wurde im Zielordner gespeichert.";

/// The desktop's default programs: scripts that note their name and their arguments. A role that none is installed for
/// is vacant.
class RecordingDesktop {
 public:
  RecordingDesktop() {
    // GIO reads this list only once, but each entry anew whenever it is asked for.
    make_file(applications_ / "mimeapps.list",
              "[Default Applications]\nx-scheme-handler/mailto=mailto.desktop\nmessage/rfc822=eml.desktop\n"
              "text/plain=text.desktop\n");
    // Each role has its entry from the start, but one whose program does not exist. `install` then
    // needs to rewrite only that entry, never the list.
    for (const char* role : {"mailto", "eml", "text"}) write_entry(role, folder_ / "vacant");
  }

  void install(const std::string& role, const std::string& name) const {
    // With this IFS, `$*` joins the arguments by bars, so a call reads "OUTLOOK.EXE|/a|" and the
    // path. The name is also the script's file name, by which a program can be recognised.
    const std::string body = fmt::format(R"(IFS='|'; echo "{}|$*" > '{}')", name, log_.native());
    write_entry(role, make_script(folder_ / name, body));
  }

  /// Waits for a program to be started.
  std::string next_call() const {
    // The program runs on its own, so its log may be missing or half written at first. `echo`
    // writes the line break last, which makes it the sign of a whole note.
    wait_until([&] { return is_file(log_) && read_file(log_).ends_with('\n'); });
    std::string call(trim(read_file(log_)));
    // Otherwise the next wait would end at once with this old call.
    remove_file(log_);
    return call;
  }

 private:
  void write_entry(const std::string& role, const Path& program) const {
    // The path stands unquoted, so neither the folder nor an installed name may contain a space.
    make_file(applications_ / (role + ".desktop"),
              fmt::format("[Desktop Entry]\nType=Application\nName=Record\nExec={} %u\n", program.native()));
  }

  TemporaryFolder folder_;
  // Built from `folder_`, which therefore has to be declared before it.
  Path log_ = folder_ / "log";
  Path applications_ = *user_data_folder() / "applications";
};

/// The headers and parts of a message as Python's MIME parser reads them. It must hold the attachment's very bytes.
std::string parse_message(const Path& message, const Path& attachment) {
  // Unpacking into two names fails unless there are exactly two parts. That or a failed assertion
  // ends Python with an error, which `output_of` turns into a failed test.
  constexpr const char* kScript = R"(
import email, email.policy, sys
message = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=email.policy.default)
text, file = message.iter_parts()
assert not (message.defects or file.defects or text.get_content())
assert file.get_payload(decode=True) == open(sys.argv[2], 'rb').read()
print(message['X-Unsent'], message['Subject'], file.get_content_type(), file.get_filename(), sep='|', end='')
)";
  // UTF-8 mode makes Python print umlauts the same way in any locale.
  return output_of("python3", {"-X", "utf8", "-c", kScript, message, attachment});
}

TEST(Mail, ARecognisedProgramGetsItsOwnArguments) {
  const RecordingDesktop desktop;
  const TemporaryFolder folder;
  // Thunderbird's argument sets values in apostrophes and parts them by commas, so this name could
  // break out of its field. In the subject both characters become spaces, hence the two before
  // "ä"; in the URL they become %27 and %2C.
  const Path photo = make_file(folder / "Tag 1's, ä.jpg");
  const std::string url = "file://" + folder.path().native() + "/Tag%201%27s%2C%20%C3%A4.jpg";

  desktop.install("mailto", "thunderbird");
  send_mail_with_attachment(photo, 1);
  EXPECT_EQ(desktop.next_call(), "thunderbird|-compose|subject='Tag 1 s  ä',attachment='" + url + "'");

  desktop.install("mailto", "OUTLOOK.EXE");
  send_mail_with_attachment(photo, 1);
  EXPECT_EQ(desktop.next_call(), "OUTLOOK.EXE|/a|" + photo.native());

  EXPECT_EQ(command_program_path(R"( "/opt/my mail/betterbird" %u)"), "/opt/my mail/betterbird");
  // A quote that is never closed yields no path, rather than a guess at where it ends.
  EXPECT_EQ(command_program_path(R"("/opt/my mail/betterbird %u)"), std::nullopt);
}

TEST(Mail, TheAttachServiceServesOnlyProgramsThatTakeAttachments) {
  const RecordingDesktop desktop;
  const TemporaryFolder folder;
  const Path archive = make_file(folder / "a.zip", "zip");
  // xdg-email asks for the desktop's default program only where there is a display.
  const ScopedVariable variables[] = {{"DISPLAY", "none"}, {"XDG_CURRENT_DESKTOP", "X-Generic"}};
  desktop.install("eml", "reader");

  desktop.install("mailto", "evolution");
  send_mail_with_attachment(archive, 3);
  EXPECT_EQ(desktop.next_call(), "evolution|mailto:?subject=Fotos%20%283%29&attach=" + archive.native());
  // The program took the archive itself, so no draft was written beside it.
  EXPECT_THAT(files_below(folder.path()), ElementsAre("a.zip"));

  desktop.install("mailto", "browser");
  send_mail_with_attachment(archive, 3);
  EXPECT_THAT(desktop.next_call(), testing::MatchesRegex("reader\\|.*/a\\.eml"));

  desktop.install("mailto", "evolution");
  // Evolution does take attachments, but when xdg-email reports failure the draft has to step in.
  const StandInTool failing("xdg-email", "exit 4");
  send_mail_with_attachment(archive, 3);
  EXPECT_THAT(desktop.next_call(), StartsWith("reader|"));
}

TEST(Mail, TheUnsentMessageCarriesTheFileWhateverItsNameAndSize) {
  const TemporaryFolder folder;
  // No bytes, exactly one full base64 line (57 bytes give 76 characters), and many lines.
  for (const std::size_t size : {0, 57, 500'000}) {
    std::string bytes(size, ' ');
    std::ranges::generate(bytes, [next = 0U]() mutable { return static_cast<char>(next++ % 251); });
    // A name that would end its header and start another if it were written as it is. The quotes,
    // the carriage return and the line feed each become an underscore, which gives the three in a
    // row before "Bcc".
    const Path photo = make_file(folder / "\"Grüße\"\r\nBcc: x.JPG", bytes);
    EXPECT_EQ(parse_message(write_eml_draft(photo, "Grüße\nBcc: x"), photo),
              "1|Grüße Bcc: x|image/jpeg|_Grüße___Bcc: x.JPG");
  }
  EXPECT_EQ(base64_encode(std::string(58, '\0')), std::string(76, 'A') + "\r\nAA==");

  const Path large = make_file(folder / "large.mp4");
  // One byte over the limit. Resizing sets the length without writing 50 MB.
  std::filesystem::resize_file(large, (50 << 20) + 1);
  EXPECT_EQ(failure_of([&] { write_eml_draft(large, ""); }), "Anhang ist größer als 50 MB für .eml-Entwurf.");
}

TEST(Mail, AnExportEndsInTheMailProgramOrSaysWhereTheFileIs) {
  const RecordingDesktop desktop;
  TestExport test;
  test.request.open_in_email = true;
  test.request.output_dir = "";
  test.choose(make_file(test.photos / "a.jpg", "photo"));

  // An editor for plain text is no mail program: the export must still report an error, yet name
  // the file that it has written.
  desktop.install("text", "editor");
  const ExportProgress failed = test.run();
  EXPECT_EQ(failed.status, ExportStatus::error);
  EXPECT_EQ(failed.message,
            fmt::format("Datei erstellt, aber E-Mail-Programm konnte nicht geöffnet werden: {}", kNoMailProgram));
  EXPECT_EQ(read_file(failed.output_path.value()), "photo");

  desktop.install("eml", "reader");
  // The first photo is still in the request, so this run sends two, and they travel as one
  // archive.
  test.choose(make_file(test.photos / "b.jpg"));
  const ExportProgress sent = test.run();
  const Path archive = sent.output_path.value();
  const std::string name = archive.filename();
  const Path message = Path(archive).replace_extension("eml");
  EXPECT_EQ(sent.message, "E-Mail mit ZIP-Anhang geöffnet (" + name + ")!");
  EXPECT_THAT(desktop.next_call(), testing::EndsWith(message.native()));
  EXPECT_EQ(parse_message(message, archive), "1|Fotos (2)|application/zip|" + name);
}

TEST(Mail, ItsFolderIsPrivateAndClearedOfOldMailsWithoutFollowingLinks) {
  TestExport test;
  const ScopedVariable cache("XDG_CACHE_HOME", test.folder / "cache");
  const Path mails = test.folder / "cache/Tolvek_frameGrove_mail";
  const Path old_mail = make_file(mails / "mail_1/a.jpg").parent_path();
  const Path recent_mail = make_file(mails / "mail_2/a.jpg").parent_path();
  const Path photo = test.choose(make_file(test.photos / "a.jpg"));
  std::filesystem::create_directory_symlink(test.photos, old_mail / "link");
  // The times come last, because adding the link changes the folder's own. The photo is made just
  // as old, so a clean-up that followed the link would find it due as well. One second over a day
  // is old enough to go, while half a day, below, is not.
  for (const Path& path : {old_mail, photo}) set_modified_time(path, {now_epoch() - kSecondsPerDay - 1});
  set_modified_time(recent_mail, {now_epoch() - kSecondsPerDay / 2});
  const RecordingDesktop desktop;
  test.request.open_in_email = true;

  EXPECT_THAT(test.run().output_dir.value(), StartsWith(mails / "mail_"));
  EXPECT_FALSE(path_exists(old_mail));
  EXPECT_TRUE(path_exists(recent_mail));
  EXPECT_EQ(file_status(mails).permissions, 0700);

  std::filesystem::remove_all(mails);
  // Now the mail folder itself is a link to the photos. The export must refuse it before any job
  // starts, and the old photo behind it must survive.
  std::filesystem::create_directory_symlink(test.photos, mails);
  EXPECT_EQ(failure_of([&] { test.start(); }), "Temporärer E-Mail-Ordner Fehler: Not a directory (os error 20)");
  EXPECT_TRUE(is_file(photo));
}

}  // namespace
}  // namespace grove
