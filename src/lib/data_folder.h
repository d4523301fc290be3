#pragma once

#include "platform/paths.h"

namespace grove {

/// The absolute path of the data folder: `TOLVEK_DATA_DIR`, else the user's own, else one in the working folder. When
/// the user's own has no catalog yet, that of the program under one of its former names is taken over.
Path resolve_data_folder();

}  // namespace grove
