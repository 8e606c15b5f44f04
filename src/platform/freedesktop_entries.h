#pragma once

#include <QByteArray>
#include <QString>

// The texts of the program's freedesktop registration: its desktop entry, the
// shared-mime-info package of the template type and its lines in mimeapps.list.
namespace tintara::platform::freedesktop {

inline constexpr char kDesktopEntryName[] = "tintara3.desktop";
inline constexpr char kMimePackageName[] = "tintara3-kova.xml";
inline constexpr char kTemplateType[] = "application/x-kova";
inline constexpr char kLinkType[] = "x-scheme-handler/kovatp";
inline constexpr char kDefaultsGroup[] = "[Default Applications]";

// The desktop entry: the program opens the file or link given as %u (files may
// come as file:// addresses).
QByteArray desktopEntry(const QString& executablePath);

// The Exec value: the quoted executable path and %u, escaped as desktop entries
// want it (quoting rules of Exec, then those of a string value).
QString execLine(const QString& executablePath);

// The template type for "*.kova" ("Tintara Template") and the link type
// ("URL:Tintara Transfer Protocol").
QByteArray mimePackage();

// mimeapps.list with our desktop entry first in the default-application lines
// of both types, and without it; every other line stays as it was.
QByteArray withOurDefaults(const QByteArray& mimeApps);
QByteArray withoutOurDefaults(const QByteArray& mimeApps);

}  // namespace tintara::platform::freedesktop
