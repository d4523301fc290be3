#pragma once

#include "platform/paths.h"

namespace grove {

/// The absolute path of the data folder: `TOLVEK_DATA_DIR`, else the user's own, else one in the working folder. When
/// the user's own has no catalog yet, that of the program under one of its former names is taken over.
Path resolve_data_folder();

/// Creates the data folder for the user alone, and any folder that is missing above it, and takes from others what an
/// earlier version let them do in it. Never fails: opening the catalog says what is wrong.
void prepare_data_folder(const Path& folder);

}  // namespace grove
