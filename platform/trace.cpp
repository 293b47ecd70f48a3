#include "platform/trace.h"

Q_LOGGING_CATEGORY(tidTrace, "tid", QtInfoMsg)
