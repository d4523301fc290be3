/*
 * Supplies tests with small models, either copied into a folder or served over HTTPS by a local
 * Python process. The server's address reaches the program through environment variables.
 */
#include "support/test_models.h"

#include "base/text.h"
#include "platform/environment.h"

namespace grove {

Path test_data(std::string_view rel_path) {
  return executable_folder().value() / "test-data" / rel_path;
}

void install_test_models(const Path& models_dir) {
  for (const std::string& name : files_below(test_data("models")))
    make_file(models_dir / name, read_file(test_data("models") / name));
}

// The two files come from different folders but land side by side, under their bare names.
void install_test_face_models(const Path& models_dir) {
  for (const Path& file : {test_data("face-detector/yunet_det.onnx"), test_data("models/sface_rec.onnx")})
    make_file(models_dir / file.filename(), read_file(file));
}

TestModelHost::TestModelHost() {
  run_process(
      {"openssl",
       {"req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=models", "-addext",
        "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout", folder / "host.key", "-out", folder / "host.pem"}},
      kNoTimeLimit);
  server_.emplace(Command{"/usr/bin/python3", {test_data("model_host.py"), folder.path()}},
                  Streams{.output = Stream::pipe});
  port_.resize(16);
  // The server prints its port, and the buffer shrinks to what was read. Nothing read means that
  // it did not start.
  port_.resize(server_->output.read_some(port_));
  if (port_.empty()) fail("the model host did not start");
  behave("plain");
}

void TestModelHost::behave(std::string_view behaviour) {
  const std::string url = fmt::format("https://127.0.0.1:{}/{}", port_, behaviour);
  // emplace destroys the former variable first, which restores the environment before the new
  // value is set.
  model_hub_.emplace("TOLVEK_MODEL_HUB_URL", url);
  code_host_.emplace("TOLVEK_CODE_HOST_URL", url);
}

std::vector<std::string> TestModelHost::requests() const {
  const std::string log = is_file(folder / "requests.log") ? read_file(folder / "requests.log") : "";
  const auto names = split_words(log);
  return {names.begin(), names.end()};
}

}  // namespace grove
