#include "platform/freedesktop_entries.h"

#include <QList>
#include <QStringList>

#include "platform/title.h"

namespace tintara::platform::freedesktop {

namespace {

const QByteArray kOurEntry = QByteArray(kDesktopEntryName);

// Inside a quoted Exec argument these take a backslash.
QString quotedArgument(const QString& text) {
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

// A string value of a desktop entry: backslashes doubled, line breaks and tabs escaped.
QString stringValue(const QString& text) {
    QString out;
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

struct Line {
    QByteArray text;
    bool inDefaults = false;
};

QList<Line> readLines(const QByteArray& bytes) {
    QList<Line> lines;
    bool inDefaults = false;
    QList<QByteArray> raw = bytes.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty()) raw.removeLast();  // the final line break
    for (const QByteArray& text : raw) {
        QByteArray trimmed = text.trimmed();
        if (trimmed.startsWith('[')) inDefaults = trimmed == kDefaultsGroup;
        lines.push_back({text, inDefaults && !trimmed.startsWith('[')});
    }
    return lines;
}

QByteArray joinLines(const QList<Line>& lines) {
    QByteArray out;
    for (const Line& line : lines) out += line.text + '\n';
    return out;
}

QByteArray keyOf(const QByteArray& line) { return line.left(line.indexOf('=')).trimmed(); }

// The desktop entries a default line names, in order.
QList<QByteArray> entriesOf(const QByteArray& line) {
    QList<QByteArray> entries;
    for (const QByteArray& e : line.mid(line.indexOf('=') + 1).split(';')) {
        if (!e.trimmed().isEmpty()) entries << e.trimmed();
    }
    return entries;
}

QByteArray defaultLine(const QByteArray& key, const QList<QByteArray>& entries) {
    QByteArray line = key + '=';
    for (const QByteArray& e : entries) line += e + ';';
    return line;
}

bool isOurKey(const QByteArray& key) { return key == kTemplateType || key == kLinkType; }

}  // namespace

QString execLine(const QString& executablePath) {
    QString argument = quotedArgument(executablePath);
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));  // a literal percent sign in a field-code line
    return stringValue(argument + QStringLiteral(" %u"));
}

QByteArray desktopEntry(const QString& executablePath) {
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n"
                                  "Name=%1\n"
                                  "Exec=%2\n"
                                  "MimeType=%3;%4;\n"
                                  "Terminal=false\n"
                                  "NoDisplay=true\n")
                       .arg(QString::fromLatin1(kAppTitle), execLine(executablePath),
                            QString::fromLatin1(kTemplateType), QString::fromLatin1(kLinkType));
    return text.toUtf8();
}

QByteArray mimePackage() {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                      "  <mime-type type=\"") + kTemplateType + "\">\n"
           "    <comment>Tintara Template</comment>\n"
           "    <glob pattern=\"*.kova\"/>\n"
           "  </mime-type>\n"
           "  <mime-type type=\"" + kLinkType + "\">\n"
           "    <comment>URL:Tintara Transfer Protocol</comment>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

QByteArray withOurDefaults(const QByteArray& mimeApps) {
    QList<Line> lines = readLines(mimeApps);
    bool seenTemplate = false;
    bool seenLink = false;
    qsizetype lastDefault = -1;  // where missing lines go: after the group's last line
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        if (line.inDefaults && !line.text.trimmed().isEmpty()) lastDefault = i;
        if (!line.inDefaults || !isOurKey(keyOf(line.text))) continue;
        QByteArray key = keyOf(line.text);
        (key == kTemplateType ? seenTemplate : seenLink) = true;
        QList<QByteArray> entries = entriesOf(line.text);
        if (!entries.isEmpty() && entries.front() == kOurEntry) continue;  // already first: left as it is
        entries.removeAll(kOurEntry);
        entries.prepend(kOurEntry);
        line.text = defaultLine(key, entries);
    }
    QList<Line> missing;
    if (!seenTemplate) missing.push_back({defaultLine(kTemplateType, {kOurEntry}), true});
    if (!seenLink) missing.push_back({defaultLine(kLinkType, {kOurEntry}), true});
    if (missing.isEmpty()) return joinLines(lines);
    if (lastDefault < 0) {
        // No group yet (or an empty one): ours goes at the end of the file.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (lines[i].text.trimmed() == kDefaultsGroup) lastDefault = i;
        }
        if (lastDefault < 0) {
            if (!lines.isEmpty() && !lines.last().text.trimmed().isEmpty()) lines.push_back({QByteArray(), false});
            lines.push_back({QByteArray(kDefaultsGroup), false});
            lastDefault = lines.size() - 1;
        }
    }
    for (qsizetype i = 0; i < missing.size(); ++i) lines.insert(lastDefault + 1 + i, missing[i]);
    return joinLines(lines);
}

QByteArray withoutOurDefaults(const QByteArray& mimeApps) {
    QList<Line> lines = readLines(mimeApps);
    QList<Line> kept;
    for (const Line& line : lines) {
        if (line.inDefaults && isOurKey(keyOf(line.text))) {
            QList<QByteArray> entries = entriesOf(line.text);
            if (!entries.contains(kOurEntry)) {
                kept.push_back(line);
                continue;
            }
            entries.removeAll(kOurEntry);
            if (!entries.isEmpty()) kept.push_back({defaultLine(keyOf(line.text), entries), true});
            continue;
        }
        kept.push_back(line);
    }
    // A defaults group left with nothing in it goes too; at the end of the file, with
    // the blank lines before it.
    QList<Line> out;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        if (kept[i].text.trimmed() == kDefaultsGroup) {
            qsizetype j = i + 1;
            while (j < kept.size() && kept[j].inDefaults && kept[j].text.trimmed().isEmpty()) ++j;
            bool empty = j == kept.size() || !kept[j].inDefaults;
            if (empty) {
                if (j == kept.size()) {
                    while (!out.isEmpty() && out.last().text.trimmed().isEmpty()) out.removeLast();
                }
                i = j - 1;
                continue;
            }
        }
        out.push_back(kept[i]);
    }
    if (out.isEmpty()) return {};
    return joinLines(out);
}

}  // namespace tintara::platform::freedesktop
