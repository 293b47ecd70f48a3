/*
 * Tries two folders placed relative to the executable and takes the first that is a directory, so
 * data/ wins when both exist; canonicalPath() resolves links and "..".
 */
#include "platform/data_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tid {

QString findDataDir() {
    const QDir exe(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {exe.filePath(QStringLiteral("data")), exe.filePath(QStringLiteral("../share/tid"))}) {
        if (QFileInfo(candidate).isDir()) return QDir(candidate).canonicalPath();
    }
    return {};
}

QString dataFile(const QString& dataDir, const QString& path) {
    return dataDir.isEmpty() ? QString() : QDir(dataDir).filePath(path);
}

}  // namespace tid
