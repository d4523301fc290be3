#include <gmock/gmock.h>

#include "media/decode.h"
#include "platform/environment.h"
#include "platform/temporary_folder.h"
#include "support/testing.h"

int main(int argc, char** argv) {
  grove::prepare_process();
  grove::prepare_image_libraries();

  // No test may touch the trash, the default programs or the desktop of whoever runs it.
  const grove::TemporaryFolder home;
  const grove::ScopedVariable variables[] = {
      {"HOME", home.path()},
      {"XDG_DATA_HOME", home / ".local/share"},
      {"XDG_CONFIG_HOME", home / ".config"},
      {"XDG_CACHE_HOME", home / ".cache"},
      {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
      {"TOLVEK_DATA_DIR", std::nullopt},
  };

  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
