/*
 * Swaps in a Qt message handler for an object's lifetime and keeps the caught lines in static
 * storage, since a handler is a plain function with no object.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tid::test {

/// Collects the trace log's warnings while it lives; other messages go on as before.
class Warnings {
  public:
    Warnings() {
        // The list outlives the object, so lines from an earlier one are dropped here.
        lines().clear();
        previous() = qInstallMessageHandler(&Warnings::handle);
    }
    ~Warnings() { qInstallMessageHandler(previous()); }
    // A copy's destructor would put the old handler back too early.
    Warnings(const Warnings&) = delete;
    Warnings& operator=(const Warnings&) = delete;
    static QStringList& lines() {
        static QStringList l;
        return l;
    }

  private:
    static QtMessageHandler& previous() {
        static QtMessageHandler h = nullptr;
        return h;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        // Type and category must both match: a critical "tid" message is not collected.
        if (type == QtWarningMsg && qstrcmp(context.category, "tid") == 0)
            lines().append(message);
        else if (previous())
            previous()(type, context, message);
    }
};

}  // namespace tid::test
