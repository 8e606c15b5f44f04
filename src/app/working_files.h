#pragma once

#include <QString>

namespace tintara::app {

// Working files, all in the working folder.
inline constexpr char kTempSwfFile[] = "TempSWFFile.swf";       // an unpacked template
inline constexpr char kEffectsMovieFile[] = "KOVAEffects.swf";  // rewritten at every start
inline constexpr char kWorkingImageStem[] = "KovaImport";       // + ddd + ".jpg"
inline constexpr char kInstallStem[] = "KovaInstall";           // + ddd + ".kova"

// The working folder: a "work" folder in the user's cache folder, private to the
// user (mode 0700). A folder there that is a link or owned by someone else is
// refused. Always ends in the separator. Throws FileError.
QString TempFolder();

// Writes the effects movie to the working folder, replacing the file there.
// Throws FileError.
void WriteEffectsMovie();

// Deletes exactly the files of the working folder named imageBase's last
// component followed by any three characters and ".jpg"; stops silently at the
// first file it cannot delete.
void DeleteWorkingImages(const QString& workingImageBase);

// Three digits as the working file names use them: each the nearest whole
// number to nine times a random value in [0, 1), ties to even.
QString randomDigits();

// base, three digits and suffix, drawn again while a file of that name exists.
QString freshWorkingPath(const QString& base, const QString& suffix);

// A fresh working image path: workingImageBase, three digits, ".jpg". Draws again
// while the name is taken, so an image that a part still shows is never overwritten.
QString newWorkingImagePath(const QString& workingImageBase);

}  // namespace tintara::app
