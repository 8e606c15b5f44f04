#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "jobs_file.h"

namespace tintara::kovarender {

struct JobResult {
    int row = 0;
    bool ok = false;
    QString line;  // "row 3: wrote out.jpg (512 x 384)" or "row 3: <the failure>"
};

// Renders every row, each in a player of its own, on `workers` threads at once
// (taking rows in order as threads come free). Relative paths in a row are
// taken from baseFolder; each job's working pictures go to a folder of its own
// under workRoot. `finished` hears each result as it comes, one at a time.
// True when every job succeeded.
bool runJobs(const std::vector<JobRow>& rows, const QString& baseFolder, const QString& workRoot, int workers,
             const std::function<void(const JobResult&)>& finished);

}  // namespace tintara::kovarender
