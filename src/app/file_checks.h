#pragma once

#include <QString>

namespace tintara::app {

// True when a file or a folder is at the path, blanks around it removed; an
// empty path and any failure give false.
bool FileExists(const QString& path);

// True when both paths exist and are the same template file: the same text, or
// files of identical bytes. Throws FileError when one cannot be read.
bool SameTemplateFile(const QString& pathA, const QString& pathB);

// Copies a template file over target through a temporary file renamed into
// place, so a failed copy never leaves half a template. Throws FileError.
void copyTemplateFile(const QString& source, const QString& target);

}  // namespace tintara::app
