#pragma once

#include <QDir>
#include <QString>

#include "imaging/import_host.h"
#include "movie/player.h"

namespace tintara::kovarender {

// The image import's view of a batch render: working pictures numbered in the
// session's own folder, the path set straight into its player.
class BatchImportHost : public imaging::ImportHost {
public:
    BatchImportHost(movie::Player& player, const QString& folder, int& written)
        : player_(player), folder_(folder), written_(written) {}

    void setMovieVariable(const QString& name, const QString& value) override {
        set_ = player_.setVariable(name.toStdString(), value.toStdString());
    }
    void setPictureChanged() override {}
    std::optional<QColor> chooseColour(const QColor&) override { return std::nullopt; }
    QString newWorkingImagePath() override {
        return QDir(folder_).filePath(QStringLiteral("KovaImport%1.jpg").arg(++written_, 3, 10, QLatin1Char('0')));
    }

    bool variableSet() const { return set_; }

private:
    movie::Player& player_;
    QString folder_;
    int& written_;
    bool set_ = false;
};

}  // namespace tintara::kovarender
