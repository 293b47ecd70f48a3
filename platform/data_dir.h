#pragma once

#include <QString>

namespace tid {

/// The folder of the course's data: data/ beside the program, or ../share/tid/ after installation,
/// whatever the working directory. Empty when neither holds a chapter list.
QString findDataDir();

/// The file at the relative `path` in the data folder `dataDir`. With no data folder (empty) it is no file
/// at all, so that nothing is ever read from the working directory.
QString dataFile(const QString& dataDir, const QString& path);

}  // namespace tid
