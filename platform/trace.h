#pragma once

#include <QLoggingCategory>

/// The trace log: what went wrong with a file, and where the course is. It goes to standard error.
Q_DECLARE_LOGGING_CATEGORY(tidTrace)

#define TID_TRACE qCInfo(tidTrace).noquote()
#define TID_WARN qCWarning(tidTrace).noquote()
