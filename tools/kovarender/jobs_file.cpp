/*
 * Turns a jobs file, CSV or JSON, into one argument list per row, which then goes through the same
 * option parser as a typed command. The format is picked from the first non-blank byte; both
 * readers number their rows from 1 and hand each filled cell to addCell(), which knows the column
 * names. Bad content is thrown as BadInput, and readJobsFile() puts the file's path in front of
 * the message.
 */
#include "jobs_file.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "render_options.h"

namespace tintara::kovarender {

namespace {

// Jobs files are lists of options, not pictures: this is plenty.
constexpr qint64 kMaxJobsFileBytes = 64 * 1024 * 1024;

// The names go out unchanged behind "--", so they have to be ones parseRenderOptions() accepts.
// Being listed here also makes csvJobs() split the cell at ";".
const QStringList kRepeatable = {"set", "colour", "image", "gradient", "plain", "goto", "effect"};
const QStringList kSingle = {"part", "size", "scale", "quality", "frames"};

QString rowName(int row) { return QStringLiteral("row %1").arg(row); }

// The options of one cell; "template" is the positional argument.
void addCell(QStringList& arguments, const QString& key, const QStringList& values, int row) {
    const QString name = key.trimmed().toLower();
    // An empty JSON array or a CSV cell holding only ";" arrives without values, and first() below
    // needs one. An unknown column is therefore reported only once some row fills it.
    if (values.isEmpty()) return;
    if (name == QLatin1String("template")) {
        arguments << values.first();
    } else if (name == QLatin1String("output") || name == QLatin1String("o")) {
        arguments << QStringLiteral("-o") << values.first();
    } else if (kRepeatable.contains(name)) {
        // The option is repeated for each value: "colour" with A=#FF0000 and B=#00FF00 gives
        // --colour A=#FF0000 --colour B=#00FF00.
        for (const QString& v : values) arguments << QStringLiteral("--") + name << v;
    } else if (kSingle.contains(name)) {
        arguments << QStringLiteral("--") + name << values.first();
    } else {
        throw BadInput(QStringLiteral("%1: unknown column \"%2\"").arg(rowName(row), key));
    }
}

// RFC 4180 fields: quotes around a field, "" for a quote inside; rows end at a
// line break outside quotes.
std::vector<QStringList> csvRecords(const QString& text) {
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    // "any" tells a row of empty fields from a blank line: "," gives a record of two empty fields,
    // an empty line gives none.
    bool quoted = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The doubled quote has to be tested before the closing one, or the first of the pair
            // would end the field. "a ""b""" in the file thus reads as a "b" with its inner quotes
            // kept.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = any = true;
        } else if (c == QLatin1Char(',')) {
            record << field;
            field.clear();
            any = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF counts as one break; a lone CR ends a row too.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
            if (any || !field.isEmpty()) {
                record << field;
                records.push_back(record);
            }
            record.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    if (quoted) throw BadInput(QStringLiteral("a quoted field is not closed"));
    // The last row may end with the text instead of a line break.
    if (any || !field.isEmpty()) {
        record << field;
        records.push_back(record);
    }
    return records;
}

// Record 0 is the header, so a record's index is also its row number. Blank lines are already gone
// and a quoted field may span lines, so the number can differ from the line in the file.
std::vector<JobRow> csvJobs(const QString& text) {
    const std::vector<QStringList> records = csvRecords(text);
    if (records.empty()) throw BadInput(QStringLiteral("no header row"));
    const QStringList& header = records.front();
    std::vector<JobRow> rows;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const int number = int(r);
        // Shorter rows are fine, their missing cells count as empty, but header[c] below needs a
        // name for every field.
        if (records[r].size() > header.size())
            throw BadInput(QStringLiteral("%1: more fields than the header names").arg(rowName(number)));
        JobRow row{number, {}};
        for (qsizetype c = 0; c < records[r].size(); ++c) {
            const QString cell = records[r][c].trimmed();
            if (cell.isEmpty()) continue;
            const bool repeatable = kRepeatable.contains(header[c].trimmed().toLower());
            addCell(row.arguments, header[c], repeatable ? cell.split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList{cell},
                    number);
        }
        rows.push_back(row);
    }
    return rows;
}

// Up to 12 significant digits and no trailing zeros: 90 becomes "90" and 1.5 becomes "1.5". The
// caller turns away other kinds of value first.
QString scalarText(const QJsonValue& value) {
    if (value.isString()) return value.toString();
    if (value.isDouble()) return QString::number(value.toDouble(), 'g', 12);
    return {};
}

std::vector<JobRow> jsonJobs(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (document.isNull()) throw BadInput(QStringLiteral("not JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset));
    if (!document.isArray()) throw BadInput(QStringLiteral("the JSON is not an array of jobs"));
    std::vector<JobRow> rows;
    const QJsonArray jobs = document.array();
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        const int number = int(i + 1);
        if (!jobs[i].isObject()) throw BadInput(QStringLiteral("%1: not an object").arg(rowName(number)));
        JobRow row{number, {}};
        const QJsonObject job = jobs[i].toObject();
        // QJsonObject walks its keys in sorted order, not file order, so the arguments follow the
        // key names; values inside one array keep their order.
        for (auto it = job.begin(); it != job.end(); ++it) {
            QStringList values;
            // A lone value is wrapped in an array so that both spellings take the same path.
            const QJsonArray many = it.value().isArray() ? it.value().toArray() : QJsonArray{it.value()};
            for (const QJsonValue& v : many) {
                if (!v.isString() && !v.isDouble())
                    throw BadInput(QStringLiteral("%1: \"%2\" must be text or a number").arg(rowName(number), it.key()));
                values << scalarText(v);
            }
            addCell(row.arguments, it.key(), values, number);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::vector<JobRow> readJobsFile(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw BadInput(QStringLiteral("--jobs %1: cannot be read").arg(path));
    if (file.size() > kMaxJobsFileBytes) throw BadInput(QStringLiteral("--jobs %1: too large").arg(path));
    const QByteArray bytes = file.readAll();
    try {
        const QByteArray start = bytes.trimmed().left(1);
        // "{" goes to the JSON reader as well, so a single object is answered with "not an array
        // of jobs" instead of a complaint about CSV columns.
        if (start == "[" || start == "{") return jsonJobs(bytes);
        return csvJobs(QString::fromUtf8(bytes));
    } catch (const BadInput& e) {
        throw BadInput(QStringLiteral("--jobs %1: %2").arg(path, e.message()));
    }
}

}  // namespace tintara::kovarender
