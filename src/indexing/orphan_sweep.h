#pragma once

#include "base/jobs.h"
#include "db/connection.h"

namespace grove {

/// Reads which assets and faces exist now, and starts a job that deletes the cache files of all others. Files written
/// in the last minute or later are spared. Unless both lists can be read whole, nothing is deleted. It also deletes the
/// unfinished files there of runs that have ended.
void start_orphan_cache_sweep(CatalogConnection& db, JobThreads& jobs);

}  // namespace grove
