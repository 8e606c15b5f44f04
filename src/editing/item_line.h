#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tintara::editing {

// One entry of the part list: caption, target and kind joined by "&"
// ("Roof&roofcolour&colour"). A line without "&" is a plain entry whose whole
// text is the caption; the caption "-" is a separator. Further fields are ignored.
class ItemLine {
public:
    explicit ItemLine(const QString& line) : fields_(line.split(QLatin1Char('&'))) {}

    QString caption() const { return fields_.at(0); }
    bool isPlain() const { return fields_.size() == 1; }
    bool isSeparator() const { return caption() == QLatin1String("-"); }
    // Field 1: a movie variable, or for frame jumps a frame counted from 1.
    std::optional<QString> target() const { return field(1); }
    // Field 2 in lower case: "colour", "file", "goto" or "goto|<clip path>".
    std::optional<QString> kind() const;

    // Whether the line's kind may be chosen while plain-colour or gradient mode
    // holds (restricted): image items and frame jumps only. Nothing for a line
    // that has "&" but no kind: the part menu cannot be built with it.
    std::optional<bool> enabled(bool restricted) const;

private:
    std::optional<QString> field(int i) const;

    QStringList fields_;
};

}  // namespace tintara::editing
