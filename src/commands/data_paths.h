#pragma once

#include "platform/paths.h"

namespace grove {

/// Where the program keeps its own files. Fixed at start-up.
struct DataPaths {
  Path data_dir;
  Path catalog = data_dir / "catalog.sqlite";
  Path cache = data_dir / "cache";
  Path models = data_dir / "models";
  Path settings = data_dir / "settings.json";
};

}  // namespace grove
