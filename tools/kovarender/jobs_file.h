#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace tintara::kovarender {

// One row of a jobs file as the command line's arguments, with its number
// (from 1, the header not counted) for messages.
struct JobRow {
    int number = 0;
    QStringList arguments;
};

// A jobs file: CSV with a header row naming the options (a column "template",
// "output" or "o", and any of part, set, colour, image, gradient, plain, goto,
// effect, size, scale, quality, frames), or JSON, an array of objects with the
// same keys. Repeatable options take several values: in CSV separated by ";",
// in JSON as an array. Empty cells are left out. Throws BadInput.
std::vector<JobRow> readJobsFile(const QString& path);

}  // namespace tintara::kovarender
