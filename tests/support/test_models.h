#pragma once

#include <optional>

#include "platform/process.h"
#include "support/testing.h"

namespace grove {

/// What the build has put into `test-data`: "models" are the stand-ins that `ai/make_models.py` describes.
Path test_data(std::string_view rel_path);

/// Copies the stand-ins into a folder.
void install_test_models(const Path& models_dir);

/// Copies the stand-ins for both face models. To them a face is a bright half of a photo that is twice as wide as high,
/// and its colour says whose it is.
void install_test_face_models(const Path& models_dir);

/// An HTTPS server on loopback that takes the place of both model hosts while it lives (`ai/model_host.py`). It changes
/// the environment, so make it before any thread.
class TestModelHost {
 public:
  TestModelHost();

  /// It serves the files in here, by the last step of the address.
  TemporaryFolder folder;

  /// "plain", "chunked", "redirect", "elsewhere" (a redirect to another host name), "downgrade", "html", "cut",
  /// "cut-chunked", or "stall" until `release`.
  void behave(std::string_view behaviour);
  void release() const { make_file(folder / "release"); }

  /// The paths that were asked for, each without the behaviour's step.
  std::vector<std::string> requests() const;

 private:
  ScopedVariable certificates_{"SSL_CERT_FILE", folder / "host.pem"};
  ScopedVariable no_proxy_{"no_proxy", "*"};
  std::optional<ScopedVariable> model_hub_;
  std::optional<ScopedVariable> code_host_;
  std::optional<ChildProcess> server_;
  std::string port_;
};

}  // namespace grove
