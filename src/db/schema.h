#pragma once

#include "db/connection.h"

namespace grove {

/// Creates what a new catalog lacks, and migrates an older one to version 2. Safe to repeat after an interruption.
void bring_schema_up_to_date(CatalogConnection& db);

}  // namespace grove
