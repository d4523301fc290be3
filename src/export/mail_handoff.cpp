/*
 * Hands an exported file to the user's mail program as an attachment. `send_mail_with_attachment`
 * goes through three ways and stops at the first that reports success: the program's own command
 * line, the `xdg-email` service and a draft file opened by the desktop. Each way answers false
 * instead of failing, and only when all have done so does the caller get an error. The two
 * functions at the end parse the default command line and build the URL for the attachment
 * argument.
 */
#include "export/mail_handoff.h"

#include <set>

#include "base/text.h"
#include "export/eml_draft.h"
#include "platform/desktop.h"
#include "platform/files.h"

namespace grove {
namespace {

/// On some desktops the service runs for as long as the mail program does. One that fails does so at once.
constexpr std::chrono::seconds kAttachServicePatience{5};

struct Mail {
  Path attachment;
  std::string subject;
};

std::string program_name(const Path& program) {
  // Lower case lets "OUTLOOK.EXE" match the names compared below.
  return to_ascii_lower(program.filename().native());
}

/// None for a program whose command line we do not know.
std::optional<std::vector<std::string>> compose_arguments(const Path& program, const Mail& mail) {
  static const std::set<std::string> kComposers = {"thunderbird", "thunderbird.exe", "betterbird", "betterbird.exe"};
  const std::string name = program_name(program);
  // This form carries the attachment alone, so the subject is dropped.
  if (name == "outlook.exe") return std::vector<std::string>{"/a", mail.attachment};
  if (!kComposers.contains(name)) return std::nullopt;

  // Quotes delimit the values and commas separate the fields of this argument, so neither may
  // occur in the subject. "Anna's, Rom" becomes "Anna s  Rom". The attachment needs no such step,
  // as its URL has both escaped.
  const std::string subject = replace_all(replace_all(mail.subject, "'", " "), ",", " ");
  return std::vector<std::string>{
      "-compose", fmt::format("subject='{}',attachment='{}'", subject, file_url_of_path(mail.attachment))};
}

bool start_mail_program(const Path& program, const Mail& mail) {
  const auto arguments = compose_arguments(program, mail);
  // True means that the launch did not fail, not that a message window has appeared.
  return arguments && ignoring_failure([&] { launch_program({program, *arguments}); });
}

bool ask_attach_service(const Path& program, const Mail& mail) {
  // The service puts the file into a `mailto:` address, from which all other programs drop it without a word.
  static const std::set<std::string> kTakeAttachments = {"claws-mail", "evolution", "geary", "kmail"};
  // A false answer for other programs leads on to the draft file, which keeps the attachment.
  if (!kTakeAttachments.contains(program_name(program))) return false;

  const Command service{"xdg-email", {"--utf8", "--subject", mail.subject, "--attach", mail.attachment}};
  // No result within the patience counts as success, because the service may live as long as the
  // mail program. A failed launch counts as false.
  return ignoring_failure([&] { return launch_program(service, kAttachServicePatience).value_or(true); })
      .value_or(false);
}

bool open_unsent_message(const Mail& mail) {
  const auto message = ignoring_failure([&] { return write_eml_draft(mail.attachment, mail.subject); });
  return message && can_open_mail_messages() && ignoring_failure([&] { open_path(*message); });
}

}  // namespace

void send_mail_with_attachment(const Path& attachment, std::uint64_t file_count) {
  if (!path_exists(attachment)) fail("Anhang-Datei nicht gefunden: {}", attachment.native());
  // The file's name without its extension serves as the subject for one file, "Fotos (3)" for
  // three. A path may hold any bytes, so the name is made valid UTF-8 first.
  const Mail mail{attachment,
                  file_count == 1 ? to_valid_utf8(attachment.stem().native()) : fmt::format("Fotos ({})", file_count)};

  const auto program = command_program_path(default_mail_command_line().value_or(""));
  // The order matters: the service is asked only if the direct start failed, so that two messages
  // do not open.
  if (program && (start_mail_program(*program, mail) || ask_attach_service(*program, mail))) return;
  if (open_unsent_message(mail)) return;
  fail("Kein kompatibles Standard-E-Mail-Programm gefunden. Die Datei wurde im Zielordner gespeichert.");
}

std::optional<Path> command_program_path(std::string_view command_line) {
  const std::string_view text = trim(command_line);
  if (text.empty()) return std::nullopt;
  // Without quotes the program ends at the first space: "/usr/bin/thunderbird %u" gives
  // "/usr/bin/thunderbird".
  if (!text.starts_with('"')) return split_words(text).front();

  const auto quoted = split_once(text.substr(1), '"');
  // A missing closing quote or nothing between the quotes gives no program, and the caller goes on
  // to the draft.
  if (!quoted || trim(quoted->first).empty()) return std::nullopt;
  return trim(quoted->first);
}

std::string file_url_of_path(const Path& path) {
  constexpr std::string_view kPlain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~/:";
  std::string url = "file://";
  for (const char byte : path.native()) {
    // Works byte by byte, so "ä" in UTF-8 becomes "%C3%A4" and a percent sign "%25". Without the
    // cast to unsigned, bytes from 0x80 on could be formatted as negative numbers.
    if (kPlain.find(byte) != std::string_view::npos)
      url += byte;
    else
      url += fmt::format("%{:02X}", static_cast<unsigned char>(byte));
  }
  return url;
}

}  // namespace grove
