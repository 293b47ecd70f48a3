#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QRandomGenerator>
#include <QScreen>

#include <algorithm>

#include "app/course.h"
#include "app/stage_view.h"
#include "platform/data_dir.h"
#include "platform/trace.h"

int main(int argc, char** argv) {
    QElapsedTimer started;
    started.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tid"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/icon.svg")));
    QApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);

    const QString dataDir = tid::findDataDir();
    if (dataDir.isEmpty()) TID_WARN << "data: no data/ beside the program and no ../share/tid/";
    // TID_SEED fixes the course's chance, so that a test driving the program can repeat a run.
    bool seeded = false;
    const std::uint64_t seed = qEnvironmentVariable("TID_SEED").toULongLong(&seeded);
    tid::Course course(dataDir, tid::deviceOutput(), seeded ? seed : QRandomGenerator::global()->generate64(),
                       tid::Loading::InBackground);

    tid::StageView view(course.stage);
    view.setWindowTitle(QStringLiteral("Tid"));
    // The window opens no larger than the screen, upright.
    const QRect avail = view.screen()->availableGeometry();
    const double k = std::min(
        {1.0, avail.height() * 0.95 / tid::Stage::kHeight, avail.width() * 0.95 / tid::Stage::kWidth});
    view.resize(int(tid::Stage::kWidth * k), int(tid::Stage::kHeight * k));
    // Start-up time, for the trace log: the first frame that shows the main menu.
    std::function<void()> menuShown = [&] {
        if (!course.shell->module()) {
            view.onFirstFrame = menuShown;
            return;
        }
        TID_TRACE << "first frame with the menu after" << started.elapsed() << "ms";
    };
    view.onFirstFrame = menuShown;
    view.show();
    return app.exec();
}
