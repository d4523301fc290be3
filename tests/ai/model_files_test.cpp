/*
 * Checks when a model file counts as installed, what its bytes and its inputs and outputs must be,
 * and how a download succeeds or fails. The ModelDownload tests fetch from a test host whose
 * behaviour is switched by name, into a temporary folder of their own. Failures are caught and
 * compared as texts, with "(no failure)" for success. Three things are watched after a download:
 * the message, the files left in the folder and the requests that reached the host.
 */
#include "ai/model_check.h"
#include "ai/model_download.h"
#include "platform/sha256.h"
#include "support/test_models.h"

namespace grove {
namespace {

TEST(ModelFiles, CountAsInstalledAbove1024Bytes) {
  const TemporaryFolder folder;
  make_file(folder / kFaceDetectorFile, std::string(1025, 'x'));
  // One byte less than needed. The set counts as installed only with both files, so this one is
  // enough to fail it.
  make_file(folder / kFaceRecogniserFile, std::string(1024, 'x'));

  EXPECT_EQ(find_model_file(folder.path(), kFaceDetectorFile), folder / kFaceDetectorFile);
  EXPECT_FALSE(is_ai_model_installed(folder.path(), kFaceModels));
}

TEST(ModelFiles, AreValidatedByTheirContent) {
  constexpr const char* kErrorPage = "Ungültige Modelldatei m.onnx (HTML/XML-Fehlerseite statt Binärmodell)";
  // Each row holds the name to check under, the content and the start of the message. The padded
  // row places the two bytes of its "ü" at offsets 63 and 64, so a look at the first 64 bytes
  // would cut the letter in half. The tokenizer rows tell broken syntax from bytes that are not
  // UTF-8.
  const std::string cases[][3] = {
      {"m.onnx", "\x08\xff binary", "(no failure)"},
      {"m.onnx", "<!doctype html>", "(no failure)"},
      {"m.onnx", "abc", "Modelldatei m.onnx ist zu klein (3 Bytes < 4 Bytes)"},
      {"m.onnx", "\n <!DOCTYPE html>", kErrorPage},
      {"m.onnx", "<html>" + std::string(57, ' ') + "ü", kErrorPage},
      {"t.json", "[1, 2]", "(no failure)"},
      {"t.json", "[1, 2]}", "Tokenizer JSON ungültig (t.json): "},
      {"t.json", "[\"\xff\"]", "Tokenizer JSON unlesbar (t.json): "},
  };
  const TemporaryFolder folder;
  // The file on disk is called "x", which shows that the messages use the name passed in. Only
  // their start is compared, because the parser's own words may follow.
  for (const auto& [name, content, message] : cases)
    EXPECT_THAT(failure_of([&] { validate_model_file(make_file(folder / "x", content), name, 4); }),
                StartsWith(message));
}

struct ModelDownload : testing::Test {
  TestModelHost host;
  TemporaryFolder models;
  const std::string content = std::string(200'000, 'm');
  // Needs `host` and `content`, so it must stay below both.
  const Path served = make_file(host.folder / "m.bin", content);
  ModelFileSpec file{"m.onnx", kFaceModels.files[0].host, "/path/m.bin", 1000, 1'000'000};
  std::vector<double> reports;

  // Returns the failure's text. The progress reports pile up over several calls, so a test that
  // reads them clears them first.
  std::string download(const std::vector<ModelFileSpec>& files) {
    return failure_of(
        [&] { download_model_files(models.path(), files, {}, [&](double percent) { reports.push_back(percent); }); });
  }
};

TEST_F(ModelDownload, FetchesOnlyWhatIsNotWhole) {
  for (const char* behaviour : {"plain", "chunked", "redirect"}) {
    host.behave(behaviour);
    // Nine bytes are below the minimum of 1000, so the file is fetched again in each round.
    make_file(models / "m.onnx", "too small");
    EXPECT_EQ(download({file}), "(no failure)") << behaviour;
    EXPECT_EQ(read_file(models / "m.onnx"), content) << behaviour;
  }

  const std::size_t requests = host.requests().size();
  reports.clear();
  // The file is whole by now. Listing it twice shows that a skipped file still counts towards the
  // progress, 50 and then 100 percent, without a request.
  download({file, file});
  EXPECT_THAT(reports, ElementsAre(50, 100));
  EXPECT_EQ(host.requests().size(), requests);
}

TEST_F(ModelDownload, FailsWithItsReasonAndKeepsTheFileInPlace) {
  // The rows fail at different stages: the content type, a body that ends early, the size, the
  // content itself and a change to plain http. A chunked answer names no total, so the message for
  // "short" says 0; its 5 bytes fall below the minimum of 1000.
  const std::string cases[][3] = {
      {"html", content, "Unerwarteter Content-Type 'Text/HTML; charset=utf-8' beim Download von m.onnx"},
      {"cut", content, "Download unvollständig für m.onnx (100000 / 200000 Bytes)"},
      {"cut-chunked", content, "Lesefehler beim Download: "},
      {"chunked", "short", "Download unvollständig für m.onnx (5 / 0 Bytes)"},
      {"plain", "<html>" + content, "Ungültige Modelldatei m.onnx "},
      {"downgrade", content, "Download fehlgeschlagen (m.onnx): Protocol \"http\""},
  };
  // Small enough to be fetched anew, and recognisable afterwards: a failed download must leave it
  // untouched and no partial file beside it.
  make_file(models / "m.onnx", "old");
  for (const auto& [behaviour, body, message] : cases) {
    host.behave(behaviour);
    make_file(served, body);
    EXPECT_THAT(download({file}), StartsWith(message));
    EXPECT_THAT(files_below(models.path()), ElementsAre("m.onnx"));
    EXPECT_EQ(read_file(models / "m.onnx"), "old");
  }
}

TEST_F(ModelDownload, StopsAFileThatIsLargerThanItCanBe) {
  // One byte below what the host sends, hence the 199999 in the message.
  file.max_bytes = content.size() - 1;
  make_file(models / "m.onnx", "old");
  // A chunked answer does not announce its length, so there the limit can only be noticed while
  // the bytes arrive.
  for (const char* behaviour : {"plain", "chunked"}) {
    host.behave(behaviour);
    EXPECT_EQ(download({file}), "Download fehlgeschlagen (m.onnx): größer als 199999 Bytes") << behaviour;
    EXPECT_THAT(files_below(models.path()), ElementsAre("m.onnx")) << behaviour;
    EXPECT_EQ(read_file(models / "m.onnx"), "old") << behaviour;
  }
  // A file of exactly the largest size is still accepted.
  file.max_bytes = content.size();
  EXPECT_EQ(download({file}), "(no failure)");
}

TEST_F(ModelDownload, RefusesAnUnknownCertificate) {
  // Unsets the variable for this test, so that the test host's certificate is no longer among the
  // known ones.
  const ScopedVariable only_the_system_s("SSL_CERT_FILE", std::nullopt);

  EXPECT_EQ(download({file}), "Download fehlgeschlagen (m.onnx): Das Zertifikat des Servers ist ungültig.");
  // The connection fails during the TLS handshake, before any request is sent.
  EXPECT_THAT(host.requests(), IsEmpty());
}

TEST_F(ModelDownload, SaysInItsOwnWordsWhyNoServerAnswers) {
  // Nothing is expected to listen on port 1, and names under .invalid are reserved and never
  // resolve, so both causes arise without a network.
  const std::string cases[][2] = {
      {"https://127.0.0.1:1", "Der Server lehnt die Verbindung ab."},
      {"https://nowhere.invalid", "Keine Verbindung: Der Server wurde nicht gefunden."},
  };
  for (const auto& [address, cause] : cases) {
    // Points the downloads at another address until the end of this round.
    const ScopedVariable elsewhere(file.host.variable, address);
    EXPECT_EQ(download({file}), "Download fehlgeschlagen (m.onnx): " + cause) << address;
  }
}

TEST_F(ModelDownload, TakesAPinnedFileOnlyWhole) {
  // SHA-256's published digest of "abc".
  file.pin = FilePin{3, "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"};
  // The fixture's minimum of 1000 would refuse the three bytes before the pin is looked at.
  file.min_bytes = 1;
  // With a pin, its size is the limit: four bytes are refused as larger than 3, although max_bytes
  // still allows a million. Two bytes pass that limit and fail at the hash, while "cut" ends after
  // 1 of the 3 bytes announced.
  const std::string cases[][3] = {
      {"plain", "abd", "Integritätsprüfung für m.onnx fehlgeschlagen (Hash-Mismatch)"},
      {"chunked", "abd", "Integritätsprüfung für m.onnx fehlgeschlagen (Hash-Mismatch)"},
      {"plain", "abcd", "Download fehlgeschlagen (m.onnx): größer als 3 Bytes"},
      {"chunked", "abcd", "Download fehlgeschlagen (m.onnx): größer als 3 Bytes"},
      {"plain", "ab", "Integritätsprüfung für m.onnx fehlgeschlagen (Hash-Mismatch)"},
      {"chunked", "ab", "Integritätsprüfung für m.onnx fehlgeschlagen (Hash-Mismatch)"},
      {"cut", "abc", "Download unvollständig für m.onnx (1 / 3 Bytes)"},
  };
  // Of the right size, but not the file.
  make_file(models / "m.onnx", "abd");
  for (const auto& [behaviour, body, message] : cases) {
    host.behave(behaviour);
    make_file(served, body);
    EXPECT_EQ(download({file}), message) << behaviour << " " << body;
    EXPECT_THAT(files_below(models.path()), ElementsAre("m.onnx"));
    EXPECT_EQ(read_file(models / "m.onnx"), "abd");
  }

  host.behave("plain");
  make_file(served, "abc");
  EXPECT_EQ(download({file}), "(no failure)");
  EXPECT_EQ(read_file(models / "m.onnx"), "abc");
  const std::size_t requests = host.requests().size();
  // The file in place now matches its pin, so nothing is requested. The "abd" before had the right
  // size too but was fetched again each time, so size alone does not count as whole.
  EXPECT_EQ(download({file}), "(no failure)");
  EXPECT_EQ(host.requests().size(), requests);
}

TEST(ModelFiles, PinWhatTheirPublishersRecord) {
  SKIP_WITHOUT_SAMPLES();
  const Path real = *sample_file("models/yunet_det.onnx");
  const ModelFileSpec& detector = kFaceModels.files[0];
  // The pin compared below belongs to whichever model comes first, so the order is checked before
  // anything else.
  ASSERT_EQ(detector.file_name, kFaceDetectorFile);
  EXPECT_EQ(file_status(real).size, detector.pin.value().bytes);
  EXPECT_EQ(sha256_of_file(real), detector.pin.value().sha256_hex);
  EXPECT_EQ(failure_of([&] { check_model_interface(real, kFaceDetectorFile); }), "(no failure)");
}

TEST_F(ModelDownload, TakesTheFaceModelsOfTheirPinnedCommitOnly) {
  SKIP_WITHOUT_SAMPLES();
  // The path names a commit rather than a branch, so what it serves does not change under the
  // pins.
  constexpr std::string_view kCommit = "/opencv/opencv_zoo/raw/966be4cb6eefc2a4f586ed0581bf4bbaa2533070/models";
  make_file(host.folder / "face_detection_yunet_2023mar.onnx", read_file(*sample_file("models/yunet_det.onnx")));
  // Of the published size, but another file: it must be refused, however it arrives.
  make_file(host.folder / "face_recognition_sface_2021dec.onnx", std::string(38'696'353, 's'));
  const std::vector<ModelFileSpec> files(kFaceModels.files.begin(), kFaceModels.files.end());

  // The first round installs the detector before the recogniser fails, and it stays. The second
  // round finds it whole and only has the recogniser left to fetch.
  for (const char* behaviour : {"elsewhere", "chunked"}) {
    host.behave(behaviour);
    EXPECT_EQ(download(files), "Integritätsprüfung für sface_rec.onnx fehlgeschlagen (Hash-Mismatch)") << behaviour;
    EXPECT_THAT(files_below(models.path()), ElementsAre(kFaceDetectorFile)) << behaviour;
  }
  EXPECT_EQ(read_file(models / kFaceDetectorFile), read_file(*sample_file("models/yunet_det.onnx")));
  // The host records the paths it was asked for, which must contain the commit.
  EXPECT_THAT(host.requests(),
              testing::Contains(fmt::format("{}/face_detection_yunet/face_detection_yunet_2023mar.onnx", kCommit)));
  EXPECT_THAT(host.requests(),
              testing::Contains(fmt::format("{}/face_recognition_sface/face_recognition_sface_2021dec.onnx", kCommit)));
}

TEST(ModelCheck, TakesOnlyWhatTheProgramCanFeedAndRead) {
  // Each row holds a file, the name under which it is checked and the start of the message. Sides
  // left open in a model are accepted, while an input the program does not know is refused, since
  // nothing would fill it. Inputs are checked before outputs: as a detector, the model with open
  // sides fails only at cls_8. Its 6400 is 80 * 80, one value for each step of 8 pixels along both
  // sides of 640.
  const std::string_view cases[][3] = {
      {"models/sface_rec.onnx", kFaceRecogniserFile, "(no failure)"},
      {"face-detector/yunet_det.onnx", kFaceDetectorFile, "(no failure)"},
      {"models/siglip2_vision_int8.onnx", kVisionModelFile, "(no failure)"},
      {"odd-models/open_sides.onnx", kVisionModelFile, "(no failure)"},
      {"models/siglip2_text_int8.onnx", kTextModelFile, "(no failure)"},
      {"models/siglip2_tokenizer.json", kTokenizerFile, "(no failure)"},
      {"odd-models/smaller_picture.onnx", kVisionModelFile,
       "Modelldatei siglip2_vision_int8.onnx passt nicht: Eingang pixel_values float [1, 3, 224, 224] fehlt"},
      {"odd-models/other_output_name.onnx", kVisionModelFile,
       "Modelldatei siglip2_vision_int8.onnx passt nicht: Ausgang pooler_output float [1, 768] fehlt"},
      {"odd-models/no_vector.onnx", kVisionModelFile,
       "Modelldatei siglip2_vision_int8.onnx passt nicht: Ausgang pooler_output float [1, 768] fehlt"},
      {"models/siglip2_vision_int8.onnx", kTextModelFile,
       "Modelldatei siglip2_text_int8.onnx passt nicht: Eingang input_ids int64 [1, 64] fehlt"},
      {"odd-models/with_mask.onnx", kTextModelFile,
       "Modelldatei siglip2_text_int8.onnx passt nicht: Eingang attention_mask int64 [1, 64] ist unbekannt"},
      {"models/sface_rec.onnx", kFaceDetectorFile,
       "Modelldatei yunet_det.onnx passt nicht: Eingang float [1, 3, 640, 640] fehlt"},
      {"odd-models/open_sides.onnx", kFaceDetectorFile,
       "Modelldatei yunet_det.onnx passt nicht: Ausgang cls_8 float [1, 6400, 1] fehlt"},
      {"face-detector/yunet_det.onnx", kFaceRecogniserFile,
       "Modelldatei sface_rec.onnx passt nicht: Eingang float [1, 3, 112, 112] fehlt"},
      {"models/siglip2_tokenizer.json", kTextModelFile, "ONNX Modell laden fehlgeschlagen (siglip2_text_int8.onnx): "},
      {"models/sface_rec.onnx", kTokenizerFile, "Tokenizer JSON ungültig (siglip2_tokenizer.json): "},
  };
  // The path and the name are printed with a failure, because the same file appears under several
  // names.
  for (const auto& [file, name, message] : cases)
    EXPECT_THAT(failure_of([&] { check_model_interface(test_data(file), name); }), StartsWith(std::string(message)))
        << file << " as " << name;
}

}  // namespace
}  // namespace grove
