/*
 * Turns one file into a MIME message with an empty text part and the file as a base64 attachment.
 * `write_eml_draft` opens the source once, then checks its size and reads its bytes through that
 * descriptor. The head, the encoded pieces and the closing boundary go in this order into a
 * pending file, which is committed under the final name at the end.
 */
#include "export/eml_draft.h"

#include <map>
#include <vector>

#include "base/text.h"
#include "export/timestamps.h"
#include "platform/pending_file.h"

namespace grove {
namespace {

constexpr std::uint64_t kMaxAttachmentSize = 50 << 20;

/// What becomes one line of 76 characters.
constexpr std::size_t kBytesPerLine = 57;
// A full piece holds 57 * 4096 = 233472 bytes. Being whole lines, it encodes without padding and
// ends in a line break, so the next piece's text can follow it directly.
constexpr std::size_t kLinesPerPiece = 4096;

std::string_view attachment_type(const Path& attachment) {
  static const std::map<std::string, std::string_view> kTypes = {
      {"jpg", "image/jpeg"},  {"jpeg", "image/jpeg"},     {"png", "image/png"},
      {"webp", "image/webp"}, {"zip", "application/zip"}, {"mp4", "video/mp4"},
  };
  // The keys are in lower case, so "JPG" is looked up as "jpg".
  const auto found = kTypes.find(to_ascii_lower(file_extension(attachment).value_or("")));
  return found == kTypes.end() ? "application/octet-stream" : found->second;
}

/// For what would end a header line or a quoted name.
std::string defuse(std::string text, std::string_view bytes, char replacement) {
  for (char& byte : text) {
    if (bytes.find(byte) != std::string_view::npos) byte = replacement;
  }
  return text;
}

/// All that stands before the attachment's bytes.
std::string message_head(const Path& attachment, std::string_view subject, std::string_view boundary) {
  return fmt::format(
      "X-Unsent: 1\r\n"
      "Subject: {subject}\r\n"
      "MIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"{boundary}\"\r\n"
      "\r\n"
      "--{boundary}\r\n"
      "Content-Type: text/plain; charset=\"utf-8\"\r\n"
      "\r\n"
      "\r\n"
      "--{boundary}\r\n"
      "Content-Type: {type}; name=\"{name}\"\r\n"
      "Content-Transfer-Encoding: base64\r\n"
      "Content-Disposition: attachment; filename=\"{name}\"\r\n"
      "\r\n",
      fmt::arg("subject", defuse(std::string(subject), "\r\n", ' ')), fmt::arg("boundary", boundary),
      fmt::arg("type", attachment_type(attachment)),
      fmt::arg("name", defuse(to_valid_utf8(attachment.filename().native()), "\r\n\"\\", '_')));
}

/// Appends the four characters for one to three bytes.
void append_base64_group(std::string& text, std::string_view group) {
  constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::uint32_t bits = 0;
  // The cast keeps a byte above 127 from being sign-extended over the bits before it. Missing
  // bytes count as zero.
  for (std::size_t i = 0; i < 3; ++i) bits = bits << 8 | (i < group.size() ? static_cast<std::uint8_t>(group[i]) : 0U);
  // One byte fills two characters and two bytes fill three; the rest is padding. "M" is 0x4D,
  // which gives the indexes 19 and 16 and so "TQ==".
  for (std::size_t i = 0; i < 4; ++i) text += i <= group.size() ? kAlphabet[bits >> (18 - 6 * i) & 63] : '=';
}

}  // namespace

Path write_eml_draft(const Path& attachment, std::string_view subject) {
  const Descriptor source = Descriptor::open_regular_file(attachment);
  if (source.size() > kMaxAttachmentSize) fail("Anhang ist größer als 50 MB für .eml-Entwurf.");

  // The boundary cannot turn up in the encoded data, since base64 has neither '-' nor '_'.
  const std::string boundary = fmt::format("----=_TolvekFrameGrove_{}", now_milliseconds());
  Path path = Path(attachment).replace_extension("eml");
  PendingFile message(path, Durability::unsynced);
  message.write(message_head(attachment, subject, boundary));
  std::vector<char> piece(kBytesPerLine * kLinesPerPiece);
  for (std::uint64_t offset = 0; const std::size_t count = source.read_at(offset, piece); offset += count)
    message.write(base64_encode({piece.data(), count}));
  // A shorter last line has no break of its own, and the boundary must begin a line.
  message.write(fmt::format("\r\n--{}--\r\n", boundary));
  message.commit_replacing();
  return path;
}

std::string base64_encode(std::string_view bytes) {
  std::string text;
  for (std::size_t start = 0; start < bytes.size(); start += 3) {
    append_base64_group(text, bytes.substr(start, 3));
    // Goes by the group's start, so a padded group that fills the line gets its break too: 56
    // bytes make 76 characters and a break.
    if ((start + 3) % kBytesPerLine == 0) text += "\r\n";
  }
  return text;
}

}  // namespace grove
