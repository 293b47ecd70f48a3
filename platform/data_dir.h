#pragma once

#include <QString>

namespace tid {

/// The folder of the course's data: data/ beside the program, or ../share/tid/ after installation,
/// whatever the working directory. Empty when neither holds a chapter list.
QString findDataDir();

}  // namespace tid
