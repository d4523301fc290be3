#include "ai/model_download.h"
#include "support/test_models.h"

namespace grove {
namespace {

TEST(ModelFiles, CountAsInstalledAbove1024Bytes) {
  const TemporaryFolder folder;
  make_file(folder / kFaceDetectorFile, std::string(1025, 'x'));
  make_file(folder / kFaceRecogniserFile, std::string(1024, 'x'));

  EXPECT_EQ(find_model_file(folder.path(), kFaceDetectorFile), folder / kFaceDetectorFile);
  EXPECT_FALSE(is_ai_model_installed(folder.path(), kFaceModels));
}

TEST(ModelFiles, AreValidatedByTheirContent) {
  constexpr const char* kErrorPage = "Ungültige Modelldatei m.onnx (HTML/XML-Fehlerseite statt Binärmodell)";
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
  for (const auto& [name, content, message] : cases)
    EXPECT_THAT(failure_of([&] { validate_model_file(make_file(folder / "x", content), name, 4); }),
                StartsWith(message));
}

struct ModelDownload : testing::Test {
  TestModelHost host;
  TemporaryFolder models;
  const std::string content = std::string(200'000, 'm');
  const Path served = make_file(host.folder / "m.bin", content);
  ModelFileSpec file{"m.onnx", kFaceModels.files[0].host, "/path/m.bin", 1000, 1'000'000};
  std::vector<double> reports;

  std::string download(const std::vector<ModelFileSpec>& files) {
    return failure_of(
        [&] { download_model_files(models.path(), files, {}, [&](double percent) { reports.push_back(percent); }); });
  }
};

TEST_F(ModelDownload, FetchesOnlyWhatIsNotWhole) {
  for (const char* behaviour : {"plain", "chunked", "redirect"}) {
    host.behave(behaviour);
    make_file(models / "m.onnx", "too small");
    EXPECT_EQ(download({file}), "(no failure)") << behaviour;
    EXPECT_EQ(read_file(models / "m.onnx"), content) << behaviour;
  }

  const std::size_t requests = host.requests().size();
  reports.clear();
  download({file, file});
  EXPECT_THAT(reports, ElementsAre(50, 100));
  EXPECT_EQ(host.requests().size(), requests);
}

TEST_F(ModelDownload, FailsWithItsReasonAndKeepsTheFileInPlace) {
  const std::string cases[][3] = {
      {"html", content, "Unerwarteter Content-Type 'Text/HTML; charset=utf-8' beim Download von m.onnx"},
      {"cut", content, "Download unvollständig für m.onnx (100000 / 200000 Bytes)"},
      {"cut-chunked", content, "Lesefehler beim Download: "},
      {"chunked", "short", "Download unvollständig für m.onnx (5 / 0 Bytes)"},
      {"plain", "<html>" + content, "Ungültige Modelldatei m.onnx "},
      {"downgrade", content, "Download fehlgeschlagen (m.onnx): Protocol \"http\""},
  };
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
  file.max_bytes = content.size() - 1;
  make_file(models / "m.onnx", "old");
  for (const char* behaviour : {"plain", "chunked"}) {
    host.behave(behaviour);
    EXPECT_EQ(download({file}), "Download fehlgeschlagen (m.onnx): größer als 199999 Bytes") << behaviour;
    EXPECT_THAT(files_below(models.path()), ElementsAre("m.onnx")) << behaviour;
    EXPECT_EQ(read_file(models / "m.onnx"), "old") << behaviour;
  }
  file.max_bytes = content.size();
  EXPECT_EQ(download({file}), "(no failure)");
}

TEST_F(ModelDownload, RefusesAnUnknownCertificate) {
  const ScopedVariable only_the_system_s("SSL_CERT_FILE", std::nullopt);

  EXPECT_THAT(download({file}), StartsWith("Download fehlgeschlagen (m.onnx): SSL certificate problem"));
  EXPECT_THAT(host.requests(), IsEmpty());
}

TEST_F(ModelDownload, ChecksADigestWhereThereIsOne) {
  // BLAKE3's published digest of "abc".
  file.blake3_hex = "6437B3AC38465133FFB63B75273A8DB548C558465D79DB03FD359C6CD5BD9D85";
  file.min_bytes = 3;
  make_file(models / "m.onnx", "stale");

  make_file(served, "abd");
  EXPECT_EQ(download({file}), "Integritätsprüfung für m.onnx fehlgeschlagen (Hash-Mismatch)");

  make_file(served, "abc");
  EXPECT_EQ(download({file}), "(no failure)");
  EXPECT_EQ(read_file(models / "m.onnx"), "abc");
}

}  // namespace
}  // namespace grove
